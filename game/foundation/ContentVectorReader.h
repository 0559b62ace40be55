#pragma once
#include "engine/content/ContentReader.h"
#include "engine/math/Vector3.h"

/// Points, sizes and angles in content files are lists of three numbers, [x, y, z].
class ContentVectorReader {
public:
    /// The required vector under `field`; a missing field or a list that is not three numbers gives an error and zero.
    static engine::Vector3 ReadRequired(engine::ContentReader& reader, const char* field, engine::ContentLimit limit = {});
    /// The vector under `field`; a missing field gives `defaultValue`, a bad list an error and the default.
    static engine::Vector3 Read(engine::ContentReader& reader, const char* field, engine::Vector3 defaultValue,
                                engine::ContentLimit limit = {});
};
