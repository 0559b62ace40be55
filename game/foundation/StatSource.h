#pragma once
#include <cstddef>
#include <string>

namespace Kelvo::StatsController {

/// Who added a modifier, so that everything one source added can be replaced or removed at once. An
/// object source compares by identity; a text source (e.g. a level controller's "<name>OnLevelUp")
/// compares by its text, so two texts built separately still name the same source.
class StatSource {
public:
    StatSource() = default;
    StatSource(std::nullptr_t) {}
    StatSource(const void* object) : _object(object) {}
    StatSource(const char* text) : _text(text != nullptr ? text : ""), _isText(true) {}
    StatSource(std::string text) : _text(std::move(text)), _isText(true) {}

    bool IsNone() const { return !_isText && _object == nullptr; }
    bool operator==(const StatSource& o) const {
        return _isText == o._isText && (_isText ? _text == o._text : _object == o._object);
    }

private:
    const void* _object = nullptr;
    std::string _text;
    bool _isText = false;
};

} // namespace Kelvo::StatsController
