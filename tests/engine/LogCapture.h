/*
 * Registers a sink with the engine log on construction, copies the text and level of the lines it
 * is handed into a list, and removes the sink on destruction. The same mutex guards the sink's
 * writes and the readers' loops.
 */
#pragma once
// Collects the debug log's lines while it lives.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace enginetest {

class LogCapture {
public:
    LogCapture() {
        _token = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(_token); }
    // The sink holds this object's address and the token belongs to it, so a copy would remove the
    // same sink twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines of this level that contain `part`.
    int Count(engine::LogLevel level, std::string_view part = {}) const {
        std::lock_guard lock(_mutex);
        int count = 0;
        for (const auto& line : _lines) {
            // With the default empty `part`, `find` returns 0, so lines are counted by level
            // alone.
            if (line.level == level && line.text.find(part) != std::string::npos) ++count;
        }
        return count;
    }

    /// Every line, in order.
    std::vector<std::string> Texts() const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> texts;
        for (const auto& line : _lines) texts.push_back(line.text);
        return texts;
    }

private:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _token = 0;
};

} // namespace enginetest
