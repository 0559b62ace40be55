/*
 * Writes each log line to stderr, to an optional file and to registered sinks. The per-level
 * helpers go through Write, which shares one process-wide state with the setters under a single
 * mutex. The stderr level filters stderr alone, so the file and the sinks also get lines below it.
 * The verbose flag is only stored and handed back here; Write does not consult it.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::string filePath;
    bool verbose = false;
    LogLevel stderrLevel = LogLevel::Info;
    int nextToken = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    }
    return "";
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Relies on LogLevel's enumerators rising in severity.
        if (level >= s.stderrLevel) {
            std::cerr << Prefix(level) << text << '\n';
        }
        if (s.file.is_open()) {
            s.file << Prefix(level) << text << '\n';
            s.file.flush();
            if (!s.file) {
                // A full disk or a dead device: said once, on stderr, rather than losing the lines silently.
                std::cerr << "[error] cannot write the log file " << s.filePath << "; its lines go to stderr only\n";
                // Closing makes is_open() false, so later calls skip the file and the message is
                // not repeated.
                s.file.close();
            }
        }
        // These are copies, so a sink removed while this call runs may still get this one line.
        sinks.reserve(s.sinks.size());
        for (auto& [token, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so that a sink may log or remove itself.
    for (auto& sink : sinks) sink(level, text);
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.clear();
    s.filePath = path;
    // An empty path turns file logging off, the former file being already closed, and counts as
    // success.
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::app);
    if (!s.file.is_open()) return false;
    // A file that opens but takes no data (/dev/full, a full disk) shows at its first line.
    s.file << Prefix(LogLevel::Info) << "Log file opened" << '\n';
    s.file.flush();
    if (s.file) return true;
    s.file.close();
    return false;
}

void Log::SetVerbose(bool verbose) {
    std::lock_guard lock(State().mutex);
    State().verbose = verbose;
}

bool Log::IsVerbose() {
    std::lock_guard lock(State().mutex);
    return State().verbose;
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens count up from 1, so removing a sink does not free its token for reuse.
    int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [token](const auto& entry) { return entry.first == token; });
}

} // namespace engine
