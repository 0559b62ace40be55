#pragma once
#include <string>

#include "engine/content/ContentReader.h"
#include "engine/math/Color.h"

/// Colours in content files are "#RRGGBB" or "#RRGGBBAA" texts.
class ContentColorReader {
public:
    /// The colour under `field`; a missing field gives `defaultValue`, a bad text an error and the default.
    static engine::Color Read(engine::ContentReader& reader, const char* field, engine::Color defaultValue) {
        if (!reader.Has(field)) {
            reader.String(field, "");  // marks the field as known
            return defaultValue;
        }
        std::string text = reader.StringRequired(field);
        engine::Color colour;
        if (!engine::Color::TryParseHtml(text.c_str(), colour)) {
            reader.AddError(field, "expected a colour such as \"#FF8800\"");
            return defaultValue;
        }
        return colour;
    }
};
