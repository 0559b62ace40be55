/*
 * Runs the game executable as a child process and reads back the files it wrote. RunGame goes
 * through the shell and blocks until the end; StartGame forks directly and returns a process id
 * for WaitForGame. Both build the same command line, so a test can swap one for the other. The
 * child's output is discarded, which leaves the report and the log as the ways to see what
 * happened.
 */
#include "support/GameRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// One shell word, whatever the text holds.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

int RunGame(const TempDataDir& dir, const GameRunFiles& files, const std::vector<std::string>& args,
            const std::vector<std::string>& environment) {
    std::string command = "env -u STRANDED_SAVE_PASSPHRASE";
    // env reads NAME=value words up to the first word without '=', which it takes as the program,
    // so each setting needs its '='.
    for (const std::string& setting : environment) command += " " + Quoted(setting);
    command += " " + Quoted(STRANDED_APP_PATH) + " --headless --data-dir " + Quoted(dir.File("data")) + " --report " +
               Quoted(dir.File(files.report)) + " --log " + Quoted(dir.File(files.log));
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StartGame(const TempDataDir& dir, const GameRunFiles& files, const std::vector<std::string>& args,
              const std::vector<std::string>& environment) {
    std::vector<std::string> argv = {STRANDED_APP_PATH, "--headless", "--data-dir", dir.File("data"), "--report",
                                     dir.File(files.report), "--log", dir.File(files.log)};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // These point into argv's own strings, so argv must not change from here to execv.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = fork();
    // The parent leaves here, with the child's id or -1 from a failed fork; the rest runs in the
    // child.
    if (pid != 0) return pid;
    unsetenv("STRANDED_SAVE_PASSPHRASE");
    for (const std::string& setting : environment) {
        auto eq = setting.find('=');
        // Splits at the first '=', so "A=b=c" sets A to "b=c"; an entry without '=' is skipped.
        if (eq != std::string::npos) setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(pointers[0], pointers.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
}

int WaitForGame(int pid) {
    int status = 0;
    // waitpid reads 0 and negative ids as groups of children, so a failed StartGame's -1 must not
    // reach it.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

engine::OrderedJson ParseJson(const std::string& text) {
    engine::OrderedJson json;
    EXPECT_TRUE(engine::JsonSerializer::Parse(text, json)) << text.substr(0, 200);
    return json;
}

engine::OrderedJson ParseReport(const std::string& path) {
    engine::OrderedJson json;
    EXPECT_TRUE(engine::JsonSerializer::Parse(ReadText(path), json)) << path;
    return json;
}

void ExpectCleanLog(const std::string& log) {
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning]"), std::string::npos) << log;
}

} // namespace testsupport
