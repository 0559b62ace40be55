#pragma once
#include <string>
#include <variant>

namespace Kelvo::StatsController {

/// Who added a modifier, so that everything one source added can be replaced or removed at once. An
/// object source compares by identity; a text source (e.g. a level controller's "<name>OnLevelUp")
/// compares by its text, so two texts built separately still name the same source.
class StatSource {
public:
    StatSource() = default;
    StatSource(std::nullptr_t) {}
    StatSource(const void* object) {
        if (object != nullptr) _value = object;
    }
    StatSource(const char* text) : _value(std::string(text != nullptr ? text : "")) {}
    StatSource(std::string text) : _value(std::move(text)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(_value); }
    bool operator==(const StatSource&) const = default;

private:
    std::variant<std::monostate, const void*, std::string> _value;
};

} // namespace Kelvo::StatsController
