/*
 * Starts Xvfb as a child process and learns its display number through a pipe. Start forks, then
 * polls the pipe until a newline, the end of the pipe, the child's exit or the deadline. The
 * process id stays set while there is a child left for the destructor to stop.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testsupport {

bool VirtualDisplay::Start(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    _pid = fork();
    if (_pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        // The write end stays open across exec under the same number, so the server can be told it
        // as text.
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy left open, read would never report the end of the pipe after the server died.
    close(fds[1]);
    if (_pid < 0) {
        close(fds[0]);
        error = "fork failed";
        return false;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    char c;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A read with nothing waiting now returns -1 at once, so the loop can check the child and the
    // deadline.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (std::chrono::steady_clock::now() < deadline) {
        ssize_t n = read(fds[0], &c, 1);
        if (n == 1) {
            if (c == '\n') break;
            number += c;
            continue;
        }
        if (n == 0) break;  // closed: the server died
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            // 127 is what the child exits with above when execlp fails.
            error = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "Xvfb is not installed" : "Xvfb exited";
            close(fds[0]);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not report a display";
        return false;
    }
    // "99\n" on the pipe becomes ":99".
    _display = ":" + number;
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    // kill with -1 would signal every process it may reach, so an unset id must be kept out.
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        // Collects the ended child so that no zombie remains.
        waitpid(_pid, nullptr, 0);
    }
}

} // namespace testsupport
