#pragma once
// A virtual X server for one test; it picks a free display itself (-displayfd) and is killed with this object.
#include <string>

#include <sys/types.h>

namespace testsupport {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// Starts the server and waits (up to 20 s) until it accepts connections; false with `error` set.
    bool Start(std::string& error);
    /// ":N" once started.
    const std::string& Display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

} // namespace testsupport
