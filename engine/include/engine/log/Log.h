#pragma once
// Debug log: info, warning and error lines to stderr and, when a file is set, to that file.
// Texts are written exactly as given. Never pass secrets (pass phrases, keys, deciphered saves
// outside verbose mode) to it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Also append every line to this file (empty path: stop). Returns false when it cannot be opened.
    static bool SetFile(const std::string& path);
    /// Verbose mode: callers may log detail that is otherwise withheld (see IsVerbose).
    static void SetVerbose(bool verbose);
    static bool IsVerbose();
    /// Lines below this level are not written to stderr (sinks and the file still get them).
    static void SetStderrLevel(LogLevel level);

    /// Extra receivers of every line, for tests and tools. Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
};

} // namespace engine
