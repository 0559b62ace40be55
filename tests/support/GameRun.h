#pragma once
// Runs the stranded-squad executable headless on a test's data directory and reads back what it wrote.
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "support/TempDataDir.h"

namespace testsupport {

struct GameRunFiles {
    std::string report;  ///< file name in the directory for --report
    std::string log;     ///< file name in the directory for --log
};

/// Runs the game with --headless, --data-dir <dir>/data, the report and log files and `args` (each passed as one
/// argument); returns its exit code, -1 if it did not exit. STRANDED_SAVE_PASSPHRASE is always removed so the run
/// uses the content's pass phrase; `environment` holds further "NAME=value" settings.
int RunGame(const TempDataDir& dir, const GameRunFiles& files, const std::vector<std::string>& args = {},
            const std::vector<std::string>& environment = {});
/// Starts the game as RunGame does, without waiting for it; returns its process id (-1 when it cannot start).
int StartGame(const TempDataDir& dir, const GameRunFiles& files, const std::vector<std::string>& args = {},
              const std::vector<std::string>& environment = {});
/// Waits for a game started by StartGame; returns its exit code, -1 if it did not exit by itself.
int WaitForGame(int pid);
/// A file's whole text; empty when it cannot be read.
std::string ReadText(const std::string& path);
/// JSON text, parsed; a parse failure is reported as a test failure.
engine::OrderedJson ParseJson(const std::string& text);
/// The report file at `path`, parsed; a missing or broken report is reported as a test failure.
engine::OrderedJson ParseReport(const std::string& path);
/// Expects a run's log to hold no error and no warning.
void ExpectCleanLog(const std::string& log);

} // namespace testsupport
