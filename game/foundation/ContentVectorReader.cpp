/*
 * Turns a list of three numbers into a vector. Both public reads share ReadThree and differ in
 * what a missing field means and in the value they return on failure.
 */
#include "foundation/ContentVectorReader.h"

#include <vector>

namespace {
// A missing field already has its error from the list read; only a present, wrong list gets this one.
bool ReadThree(engine::ContentReader& reader, const char* field, engine::ContentLimit limit, engine::Vector3& out) {
    std::vector<float> values = reader.FloatList(field, limit);
    if (values.size() == 3) {
        out = {values[0], values[1], values[2]};
        return true;
    }
    if (reader.Has(field)) reader.AddError(field, "expected a list of 3 numbers [x, y, z]");
    return false;
}
} // namespace

engine::Vector3 ContentVectorReader::ReadRequired(engine::ContentReader& reader, const char* field, engine::ContentLimit limit) {
    engine::Vector3 value;
    return ReadThree(reader, field, limit, value) ? value : engine::Vector3{};
}

engine::Vector3 ContentVectorReader::Read(engine::ContentReader& reader, const char* field, engine::Vector3 defaultValue,
                                          engine::ContentLimit limit) {
    // Tested before ReadThree, because the list read reports a missing field as an error and an
    // optional field must not cause one.
    if (!reader.Has(field)) return defaultValue;
    engine::Vector3 value;
    return ReadThree(reader, field, limit, value) ? value : defaultValue;
}
