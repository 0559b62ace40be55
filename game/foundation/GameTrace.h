#pragma once
// The --trace option: the game report (GameReport), as one compact JSON line, every `interval` seconds of game
// time, so that a tool can follow a run while it plays. Each line is flushed as it is written.
#include <fstream>
#include <string>

class GameTrace {
public:
    static constexpr double DefaultInterval = 1.0;

    /// Opens (truncates) the trace file. False with `error` set when it cannot be written or the interval is
    /// not positive.
    bool Open(const std::string& path, double interval, std::string& error);
    bool IsOpen() const { return _file.is_open(); }
    /// After each frame: writes a line for every interval of game time that has passed since the last one.
    void AfterFrame();

private:
    std::ofstream _file;
    double _interval = DefaultInterval;
    double _next = DefaultInterval;
};
