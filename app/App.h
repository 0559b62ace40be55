#pragma once
// The stranded-squad executable: parses the command line, sets up the engine and runs the game.
#include <string>

namespace app {

class App {
public:
    /// Returns the process exit code: 0 after a normal run, 2 on a bad command line.
    int Run(int argc, const char* const* argv);
};

} // namespace app
