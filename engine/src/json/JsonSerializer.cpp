#include "engine/json/JsonSerializer.h"

#include <charconv>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace json_detail {

double FloatAsShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The shortest text that reads back to this float, read as a double: nlohmann then prints the double's
    // own shortest text, which is the same digits.
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (written.ec != std::errc()) return static_cast<double>(value);
    double result = 0.0;
    auto read = std::from_chars(buffer, written.ptr, result);
    if (read.ec != std::errc()) return static_cast<double>(value);
    return result;
}

bool DoubleToFloat(double number, float& value) {
    // Halfway between the largest float and the next power of two: anything below rounds to a finite float.
    static const double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    if (!(std::fabs(number) < kLimit)) return false;
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        value = std::copysign(std::numeric_limits<float>::max(), static_cast<float>(std::signbit(number) ? -1 : 1));
    } else {
        value = static_cast<float>(number);
    }
    return true;
}

void ReportWrongTypes(const std::vector<std::string>& paths) {
    constexpr std::size_t kNamed = 5;
    std::string line = "JSON: " + std::to_string(paths.size()) +
                       (paths.size() == 1 ? " value had" : " values had") + " the wrong type and kept the default: ";
    for (std::size_t i = 0; i < paths.size() && i < kNamed; ++i) {
        if (i > 0) line += ", ";
        line += paths[i];
    }
    if (paths.size() > kNamed) line += " and " + std::to_string(paths.size() - kNamed) + " more";
    Log::Warning(line);
}

} // namespace json_detail

bool JsonSerializer::Parse(std::string_view text, OrderedJson& value, std::string* error) {
    try {
        value = OrderedJson::parse(text.data(), text.data() + text.size());
        return true;
    } catch (const std::exception& e) {
        if (error) {
            // nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and why.
            std::string_view message = e.what();
            if (!message.empty() && message.front() == '[') {
                auto end = message.find("] ");
                if (end != std::string_view::npos) message.remove_prefix(end + 2);
            }
            *error = std::string(message);
        }
        return false;
    }
}

std::string JsonSerializer::Dump(const OrderedJson& value, bool pretty) {
    return value.dump(pretty ? 4 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

} // namespace engine
