#pragma once
// A small option parser for the app: options are declared first (flags, and options with a value
// given as "--name value" or "--name=value"), then parsed; an unknown option or a missing value is an
// error with a one-line message.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class CommandLine {
public:
    void AddFlag(const std::string& name, const std::string& help);
    void AddValue(const std::string& name, const std::string& valueName, const std::string& help);

    /// False with `error` set on an unknown option, a missing value or a stray argument.
    bool Parse(int argc, const char* const* argv, std::string& error);

    bool Has(const std::string& name) const { return _given.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
    /// Whole number in [min, max]; false (with error) when given but malformed or out of range.
    bool IntValue(const std::string& name, long long min, long long max, long long& out, std::string& error) const;
    bool FloatValue(const std::string& name, double min, double max, double& out, std::string& error) const;
    /// "usage: prog [--flag] [--name VALUE] ..."
    std::string Usage(const std::string& program) const;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for flags
        std::string help;
    };
    std::vector<Option> _options;
    std::map<std::string, std::string> _given;
};

} // namespace engine
