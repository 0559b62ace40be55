/*
 * Parses command-line arguments against options registered beforehand with AddFlag and AddValue.
 * Parse checks each argument and stores the text it was given; the typed getters convert and
 * range-check that text only when asked. Registration must therefore come before Parse, and
 * reading values after it. Failures return false with a message in the error string.
 */
#include "engine/platform/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

void CommandLine::AddFlag(const std::string& name, const std::string& help) { _options.push_back({name, "", help}); }

void CommandLine::AddValue(const std::string& name, const std::string& valueName, const std::string& help) {
    _options.push_back({name, valueName, help});
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string inlineValue;
        bool hasInline = false;
        size_t eq = arg.find('=');
        // Splits at the first '=', so a value may itself contain more of them: "--a=b=c" gives
        // "b=c".
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const Option* option = nullptr;
        for (const Option& o : _options)
            if (o.name == arg) option = &o;
        if (option == nullptr) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (option->valueName.empty()) {
            if (hasInline) {
                error = "option '" + arg + "' takes no value";
                return false;
            }
            // Empty text marks a flag as given; value options cannot store it, since empty values
            // are refused below.
            _given[arg] = "";
            continue;
        }
        if (!hasInline && i + 1 >= argc) {
            error = "option '" + arg + "' needs a value (" + option->valueName + ")";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, even when it begins with
        // "--".
        std::string value = hasInline ? inlineValue : std::string(argv[++i]);
        // An empty value ("--data-dir ''") is a mistake, never "the default".
        if (value.empty()) {
            error = "option '" + arg + "' needs a non-empty value (" + option->valueName + ")";
            return false;
        }
        // An option given twice keeps its last value.
        _given[arg] = value;
    }
    return true;
}

namespace {
// Numbers are written plainly: no blanks around them (strtoll and strtod would skip leading ones).
bool PlainNumberText(const std::string& text) {
    return !text.empty() && !std::isspace(static_cast<unsigned char>(text.front())) &&
           !std::isspace(static_cast<unsigned char>(text.back()));
}
} // namespace

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = _given.find(name);
    if (it == _given.end()) return std::nullopt;
    return it->second;
}

bool CommandLine::IntValue(const std::string& name, long long min, long long max, long long& out,
                           std::string& error) const {
    auto v = Value(name);
    // An option that was not given is no error, and out stays untouched, so the caller can put its
    // default there first.
    if (!v) return true;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise be taken
    // for a new one.
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(v->c_str(), &end, 10);
    // Text left at end catches input such as "12x"; both limits are themselves allowed.
    if (!PlainNumberText(*v) || end == nullptr || *end != '\0' || errno != 0 || parsed < min || parsed > max) {
        error = "option '" + name + "' needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = parsed;
    return true;
}

bool CommandLine::FloatValue(const std::string& name, double min, double max, double& out, std::string& error) const {
    auto v = Value(name);
    if (!v) return true;
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(v->c_str(), &end);
    // strtod accepts "inf" and "nan", and NaN would slip past both range comparisons, hence the
    // isfinite test.
    if (!PlainNumberText(*v) || end == nullptr || *end != '\0' || errno != 0 || !std::isfinite(parsed) || parsed < min ||
        parsed > max) {
        error = "option '" + name + "' needs a number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = parsed;
    return true;
}

// Brackets each option in the order of registration, as in "[--name VALUE]"; the help texts are
// not included.
std::string CommandLine::Usage(const std::string& program) const {
    std::string usage = "usage: " + program;
    for (const Option& o : _options) {
        usage += " [" + o.name;
        if (!o.valueName.empty()) usage += " " + o.valueName;
        usage += "]";
    }
    return usage;
}

} // namespace engine
