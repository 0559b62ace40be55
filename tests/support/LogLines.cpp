/*
 * Registers a sink with the engine's log, keeps a copy of each line it is handed and answers
 * questions about those copies. The token from the constructor lets the destructor remove the sink
 * before the lines it writes to are gone.
 */
#include "support/LogLines.h"

namespace testsupport {

LogLines::LogLines() {
    // The sink holds this object's address, which is why the class cannot be copied.
    _token = engine::Log::AddSink(
        [this](engine::LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); });
}

LogLines::~LogLines() { engine::Log::RemoveSink(_token); }

int LogLines::Count(std::string_view part) const {
    int count = 0;
    for (const Line& line : _lines)
        if (line.text.find(part) != std::string::npos) ++count;
    return count;
}

std::vector<std::string> LogLines::Texts(engine::LogLevel level) const {
    std::vector<std::string> texts;
    for (const Line& line : _lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

int LogLines::Problems() const {
    int count = 0;
    for (const Line& line : _lines)
        if (line.level != engine::LogLevel::Info) ++count;
    return count;
}

std::string LogLines::All() const {
    std::string all;
    for (const Line& line : _lines) all += line.text + "\n";
    return all;
}

} // namespace testsupport
