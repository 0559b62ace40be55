// Runs the stranded-squad executable as a player would: a window under a virtual X server with a
// screenshot, headless runs, and scripted input.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderTestScene.h"
#include "support/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 unless a run ended normally, so it can't match the 0 or 2 the tests
// expect. The output holds stdout and stderr together.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// `env` holds "NAME=value" to set and "-NAME" to remove.
RunResult RunApp(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& dir) {
    // Each run overwrites this file, so a test that runs the app in a loop gets the text of the
    // latest run only.
    fs::path out = dir / "output.txt";
    std::string cmd = "env";
    for (const std::string& e : env)
        if (e[0] == '-') cmd += " -u " + e.substr(1);  // env takes removals before settings
    for (const std::string& e : env)
        if (e[0] != '-') cmd += " '" + e + "'";
    // Single quotes keep spaces inside an argument, which the " 5" and "2 " option cases need.
    // Paths, settings and arguments must therefore not contain a single quote themselves.
    cmd += std::string(" '") + STRANDED_APP_PATH + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " > '" + out.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    RunResult r;
    // std::system returns a wait status, not the exit code: it has to be unpacked, and only a
    // normal exit has a code to unpack.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    r.output = text.str();
    return r;
}

// Gives each test a scratch folder of its own for scripts, pictures, logs and saved data, and
// removes it afterwards whether the test passed or not.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's files.
        dir = fs::temp_directory_path() /
              ("stranded-app-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each marker of the test scene shows its own colour where the camera puts it.
    void ExpectMarkersIn(const engine::Texture2D& shot) {
        // Every 7th pixel in both directions is enough to tell a drawn scene from a blank one: a
        // 540x960 picture gives 78 x 138 = 10764 samples. More than 20 different colours must turn
        // up among them.
        std::set<uint32_t> colours;
        for (int y = 0; y < shot.Height(); y += 7)
            for (int x = 0; x < shot.Width(); x += 7) {
                engine::Color32 c = shot.GetPixel(x, y);
                // Packs the three channels into one number, so red 255, green 128, blue 0 becomes
                // 0xFF8000. Alpha is left out.
                colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) one colour";

        // The size must be set before the camera projects anything, so that the marker positions
        // are worked out for this picture's size and not for the default one.
        engine::Screen::SetSize(shot.Width(), shot.Height());
        // The executable drew the picture in another process. The same scene is built again here,
        // only to ask its camera where each marker belongs.
        engine::Runtime runtime;
        engine::RenderTestScene::Build({});
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        for (const engine::RenderTestMarker& m : engine::RenderTestScene::Markers()) {
            engine::Vector3 s = camera->WorldToScreenPoint(m.position);
            engine::Color32 want = engine::Color32::FromColor(m.color);
            engine::Color32 got = shot.GetPixel(int(s.x), int(s.y));
            // The differences of the three channels are added up: 4 off in each gives 12 and
            // passes, 13 off in a single one fails.
            EXPECT_LE(std::abs(int(got.r) - int(want.r)) + std::abs(int(got.g) - int(want.g)) +
                          std::abs(int(got.b) - int(want.b)),
                      12)
                << m.name << " at " << s.x << "," << s.y << " shows " << int(got.r) << "," << int(got.g) << ","
                << int(got.b);
        }
        // The screen size is shared by the whole test process, so it goes back to 1080x1920 for
        // whatever runs next.
        engine::Screen::SetSize(1080, 1920);
    }

    fs::path dir;
};

TEST_F(AppRun, WindowUnderAVirtualDisplayWritesAScreenshotOfTheTestScene) {
    testsupport::VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error << " (the CI setup installs the xvfb package)";
    fs::path png = dir / "shot.png";
    // Removing WAYLAND_DISPLAY leaves the virtual X server as the display on offer, even on a
    // developer's Wayland desktop.
    RunResult r = RunApp({"--test-scene", "--frames", "20", "--screenshot", png.string()},
                         {"DISPLAY=" + display.Display(), "-WAYLAND_DISPLAY"}, dir);
    // Stops here on a failed run, with the app's output as the message, because the checks below
    // need its picture.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Window 540x960"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Screenshot written to"), std::string::npos) << r.output;
    std::string loadError;
    engine::TexturePtr shot = engine::ImageConversion::LoadImage(png.string(), loadError);
    ASSERT_NE(shot, nullptr) << loadError;
    EXPECT_EQ(shot->Width(), 540);
    EXPECT_EQ(shot->Height(), 960);
    ExpectMarkersIn(*shot);
}

TEST_F(AppRun, AScriptedTapOpensTheDebugPanelInTheWindow) {
    testsupport::VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error << " (the CI setup installs the xvfb package)";
    fs::path script = dir / "tap.json";
    // The panel's open button sits at the top left of the 540x960 window.
    std::ofstream(script) << R"([{"frame":3,"action":"down","x":30,"y":945},{"frame":5,"action":"up","x":30,"y":945}])";
    fs::path png = dir / "panel.png";
    // The finger goes up at frame 5 of 12, which leaves several frames to open and draw the panel
    // before the run ends.
    RunResult r = RunApp({"--test-scene", "--debug-panel", "--frames", "12", "--input-script", script.string(),
                          "--screenshot", png.string()},
                         {"DISPLAY=" + display.Display(), "-WAYLAND_DISPLAY"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string loadError;
    engine::TexturePtr shot = engine::ImageConversion::LoadImage(png.string(), loadError);
    ASSERT_NE(shot, nullptr) << loadError;
    // Inside the panel the sky is covered by its dark background.
    engine::Color32 c = shot->GetPixel(150, 960 - 250);
    // The sum can reach 765; below 250 means an average under about 84 per channel. The pixel is
    // 250 below the top edge, as y counts from the bottom here.
    EXPECT_LT(int(c.r) + int(c.g) + int(c.b), 250) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST_F(AppRun, HeadlessRunDrawsItsLastFrameOffScreen) {
    fs::path png = dir / "headless.png";
    // With both display variables removed, the picture can't come from a window. The unusual
    // 360x640 size also shows that the --screen option reaches the picture.
    RunResult r = RunApp({"--headless", "--test-scene", "--screen", "360x640", "--frames", "5", "--screenshot", png.string()},
                         {"-DISPLAY", "-WAYLAND_DISPLAY"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string loadError;
    engine::TexturePtr shot = engine::ImageConversion::LoadImage(png.string(), loadError);
    ASSERT_NE(shot, nullptr) << loadError << "\n" << r.output;
    EXPECT_EQ(shot->Width(), 360);
    ExpectMarkersIn(*shot);
}

// A screenshot that can't be made is reported but doesn't fail the run: exit code 0, two messages
// and no file left behind.
TEST_F(AppRun, WithoutAnyGlContextTheRunSaysSoAndStillSucceeds) {
    fs::path png = dir / "none.png";
    // No display, and SDL told to use a video driver that does not exist: no context anywhere.
    RunResult r = RunApp({"--test-scene", "--frames", "3", "--screenshot", png.string()},
                         {"-DISPLAY", "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=none"}, dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("No display found: running headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("No screenshot can be made"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(AppRun, InputScriptsAreCheckedBeforeTheRun) {
    auto write = [&](const char* name, const char* text) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the app reads it.
        std::ofstream(p) << text;
        return p.string();
    };
    struct Case {
        std::string file;
        int exitCode;
        const char* says;
    };
    // One script that runs through and three that are refused with exit code 2: cut-off JSON, a
    // finger lifted without having been put down, and a file that doesn't exist.
    const Case cases[] = {
        {write("good.json", R"([{"frame":0,"action":"down","x":10,"y":20},{"frame":3,"action":"up","x":30,"y":20}])"), 0, ""},
        {write("broken.json", "[{\"frame\":0,"), 2, "not valid JSON"},
        {write("order.json", R"([{"frame":0,"action":"up","x":1,"y":1}])"), 2, "entry 0: finger 0 is not down"},
        {(dir / "missing.json").string(), 2, "cannot read input script"},
    };
    for (const Case& c : cases) {
        RunResult r = RunApp({"--headless", "--frames", "5", "--input-script", c.file}, {}, dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.file << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.file << "\n" << r.output;
    }
}

TEST_F(AppRun, BadOptionsAndOutputPathsFailBeforeTheRunWithOneLine) {
    // This folder exists so that the screenshot case can name a directory where a file is
    // expected. The folders in the report and log cases are deliberately not created.
    fs::create_directories(dir / "folder");
    const std::string data = (dir / "data").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // On Linux /dev/full can be opened but every write to it fails, so that case needs a real
    // write to be noticed. The number cases have a stray space before or after the digits.
    const Case cases[] = {
        {{"--report", (dir / "no/such/folder/report.json").string()}, "option '--report': the folder"},
        {{"--screenshot", (dir / "folder").string()}, "is a directory"},
        {{"--log", (dir / "missing/run.log").string()}, "option '--log': the folder"},
        {{"--log", "/dev/full"}, "cannot write the log file '/dev/full'"},
        {{"--frames", " 5"}, "option '--frames' needs a whole number"},
        {{"--seconds", "2 "}, "option '--seconds' needs a number"},
        {{"--data-dir", ""}, "option '--data-dir' needs a non-empty value"},
        {{"--safe-insets", "0,48,0"}, "option '--safe-insets' needs four whole numbers"},
        {{"--safe-insets", "0,-4,0,9"}, "option '--safe-insets' needs four whole numbers"},
    };
    for (const Case& c : cases) {
        // The case's own arguments come after these, so a repeated option such as --frames has its
        // bad value last. With 100000 frames, a bad option that slipped through would show as a
        // long run.
        std::vector<std::string> args = {"--headless", "--frames", "100000", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = RunApp(args, {}, dir);
        EXPECT_EQ(r.exitCode, 2) << c.args.back() << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Exactly one line break means the message stands alone, with no start-up log or usage
        // text around it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        // Refused before the run: it never reached the data directory.
        EXPECT_FALSE(fs::exists(dir / "data")) << c.args.back();
    }
}

// A tall phone with a notch at the top and a gesture bar at the bottom: the interface keeps to the rest.
TEST_F(AppRun, SafeAreaInsetsFitTheInterfaceOfATallScreen) {
    RunResult r = RunApp({"--headless", "--screen", "1080x2400", "--safe-insets", "0,60,0,120", "--frames", "40",
                          "--data-dir", (dir / "data").string()},
                         {}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The last number is width over height: 1080 / 2400 = 0.45. The safe height below is 2400 - 60
    // - 120 = 2220, and the width stays 1080 because both side insets are 0.
    EXPECT_NE(r.output.find("1080 2400 0.45"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("New safe area applied to ScreenSettingsManager: x=0, y=60, w=1080, h=2220 on full "
                            "extents w=1080, h=2400"),
              std::string::npos)
        << r.output;
}

TEST_F(AppRun, AnInstalledGameFindsItsContentBesideItselfFromAnyFolder) {
    const fs::path prefix = dir / "prefix";
    // Installs the existing build into the scratch folder, so the test touches no system folder.
    // The installer's own output goes to install.txt.
    const std::string install = std::string("'") + STRANDED_CMAKE_COMMAND + "' --install '" + STRANDED_BINARY_DIR +
                                "' --prefix '" + prefix.string() + "' > '" + (dir / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
    ASSERT_TRUE(fs::is_regular_file(prefix / "bin/stranded-squad"));
    ASSERT_TRUE(fs::is_regular_file(prefix / "share/stranded-squad/content/heroes.json"));
    const fs::path log = dir / "run.log";
    // Starting from / and without STRANDED_CONTENT_DIR means neither the working folder nor the
    // environment can lead the game to its content. RunApp isn't used because it starts the built
    // executable, not the installed one.
    const std::string run = "cd / && env -u STRANDED_CONTENT_DIR '" + (prefix / "bin/stranded-squad").string() +
                            "' --headless --frames 5 --data-dir '" + (dir / "data").string() + "' --log '" +
                            log.string() + "' > /dev/null 2>&1";
    const int status = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("[error]"), std::string::npos) << text.str();
    // Finding this line proves that the log was written and the run got as far as looking for a
    // save, so the absence of errors above isn't just an empty log.
    EXPECT_NE(text.str().find("No save file found"), std::string::npos) << text.str();
}

} // namespace
