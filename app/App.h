#pragma once
// The stranded-squad executable: parses the command line, opens the window (or runs headless), sets
// up the engine and runs the game.
#include <string>

namespace app {

class App {
public:
    /// Returns the process exit code: 0 after a normal run, 1 when a requested screenshot could not
    /// be written, 2 on a bad command line or input script.
    int Run(int argc, const char* const* argv);
};

} // namespace app
