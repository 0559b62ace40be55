#pragma once
// Records every log line written while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace testsupport {

class LogLines {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    /// Lines that contain `part`.
    int Count(std::string_view part) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    /// The text of every line at `level`, in order.
    std::vector<std::string> Texts(engine::LogLevel level) const;
    /// Errors and warnings.
    int Problems() const;
    /// Every line, one per row, for failure messages.
    std::string All() const;
    void Clear() { _lines.clear(); }

private:
    int _token = 0;
    std::vector<Line> _lines;
};

} // namespace testsupport
