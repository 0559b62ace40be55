#include "engine/platform/CommandLine.h"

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
            _given[arg] = "";
            continue;
        }
        if (hasInline) {
            _given[arg] = inlineValue;
            continue;
        }
        if (i + 1 >= argc) {
            error = "option '" + arg + "' needs a value (" + option->valueName + ")";
            return false;
        }
        _given[arg] = argv[++i];
    }
    return true;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = _given.find(name);
    if (it == _given.end()) return std::nullopt;
    return it->second;
}

bool CommandLine::IntValue(const std::string& name, long long min, long long max, long long& out,
                           std::string& error) const {
    auto v = Value(name);
    if (!v) return true;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(v->c_str(), &end, 10);
    if (v->empty() || end == nullptr || *end != '\0' || errno != 0 || parsed < min || parsed > max) {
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
    if (v->empty() || end == nullptr || *end != '\0' || errno != 0 || !std::isfinite(parsed) || parsed < min ||
        parsed > max) {
        error = "option '" + name + "' needs a number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = parsed;
    return true;
}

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
