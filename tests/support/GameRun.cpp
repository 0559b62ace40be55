#include "support/GameRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// One shell word, whatever the text holds.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

int RunGame(const TempDataDir& dir, const GameRunFiles& files, const std::vector<std::string>& args,
            const std::vector<std::string>& environment) {
    std::string command = "env -u STRANDED_SAVE_PASSPHRASE";
    for (const std::string& setting : environment) command += " " + Quoted(setting);
    command += " " + Quoted(STRANDED_APP_PATH) + " --headless --data-dir " + Quoted(dir.File("data")) + " --report " +
               Quoted(dir.File(files.report)) + " --log " + Quoted(dir.File(files.log));
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >/dev/null 2>&1";
    int status = std::system(command.c_str());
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
