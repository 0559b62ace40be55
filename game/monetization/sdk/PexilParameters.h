#pragma once
// The parameters of a custom analytics event: names to values of a few kinds; std::monostate stands for a value
// of any other kind, which the analytics modules leave out.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

using PexilValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double, bool>;
using PexilParameters = std::map<std::string, PexilValue>;
