/*
 * Carries one run of the game from the command line to the process exit code. Option values and
 * output paths are checked first, then the settings store, the window and the runtime are set up
 * in that order, because their destructors run in reverse and the runtime must go first. After a
 * scene is loaded, one of two loops steps the runtime: a windowed loop paced by real time, or a
 * headless loop of fixed frames. Both stop early on a quit request or a kill signal, and both lead
 * to the same ending: an optional screenshot, the quit notifications, then an optional report.
 */
#include "App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "SceneBuilders.h"
#include "foundation/GameSession.h"
#include "foundation/GameTrace.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugPanel.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/ImageConversion.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/services/LocalStoreService.h"
#include "engine/services/Services.h"

namespace app {

namespace {

// Frames from the start of an asynchronous navigation rebuild to the frame it is put in place, headless.
constexpr int HeadlessNavMeshApplyFrames = 3;

// Writes the last drawn frame; false only when a picture existed and could not be written.
bool WriteScreenshot(const std::string& path) {
    engine::TexturePtr shot = engine::RenderSystem::Get().CaptureScreen();
    // Having no picture counts as success, so a run that drew nothing still exits with 0 and
    // leaves just this warning.
    if (!shot) {
        engine::Log::Warning("No screenshot: no frame was drawn");
        return true;
    }
    if (!engine::ImageConversion::WritePNG(*shot, path)) return false;
    engine::Log::Info("Screenshot written to " + path + " (" + std::to_string(shot->Width()) + "x" +
                      std::to_string(shot->Height()) + ")");
    return true;
}

// A file the run will write at its end must be writable now: a bad path fails before the run, not after it.
bool CheckOutputPath(const engine::CommandLine& cl, const char* option, std::string& error) {
    namespace fs = std::filesystem;
    // An option that was not given has no path to check and passes.
    auto value = cl.Value(option);
    if (!value) return true;
    const fs::path path(*value);
    // The error_code overloads report through ec instead of throwing. A path that does not exist
    // yields a status for which both is_directory and exists are false, so it falls through to the
    // parent folder check.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        error = std::string("option '") + option + "': '" + *value + "' is a directory";
        return false;
    }
    if (fs::exists(status)) {
        // access tests the permission without opening the file, so the contents of an existing
        // file stay untouched until the run really writes it.
        if (access(value->c_str(), W_OK) == 0) return true;
        error = std::string("option '") + option + "': '" + *value + "' cannot be written";
        return false;
    }
    // A bare name such as report.json has an empty parent path, which would fail the directory
    // test below, so the current folder stands in for it.
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) {
        error = std::string("option '") + option + "': the folder '" + parent.string() + "' does not exist";
        return false;
    }
    // Creating a new file needs write permission on its folder, as there is no file yet whose own
    // permission could be tested.
    if (access(parent.c_str(), W_OK) != 0) {
        error = std::string("option '") + option + "': '" + *value + "' cannot be created";
        return false;
    }
    return true;
}

} // namespace

int App::Run(int argc, const char* const* argv) {
    // From the start on, a kill request ends the run the way closing the window does, so the session is saved.
    engine::QuitSignals::Install();
    engine::CommandLine cl;
    cl.AddFlag("--headless", "run without a window");
    cl.AddValue("--frames", "N", "run N frames, then quit");
    cl.AddValue("--seconds", "S", "run S seconds of game frames, then quit");
    cl.AddValue("--data-dir", "DIR", "where the settings store lives");
    cl.AddValue("--seed", "N", "seed of the shared random generator");
    cl.AddValue("--screen", "WxH", "screen size: the window's in window mode, the virtual screen's headless");
    cl.AddValue("--safe-insets", "L,B,R,T",
                "screen pixels covered by notches and system bars at the left, bottom, right and top (default none)");
    cl.AddValue("--log", "FILE", "also write the log to FILE");
    cl.AddFlag("--verbose", "log details that are otherwise withheld (the deciphered save among them)");
    cl.AddValue("--report", "FILE", "at exit, write a JSON summary of the game's state to FILE");
    cl.AddValue("--trace", "FILE", "write the summary of --report to FILE as one JSON line every --trace-interval");
    cl.AddValue("--trace-interval", "S", "seconds of game time between two lines of --trace (default 1)");
    cl.AddValue("--screenshot", "FILE.png", "write the run's last frame to FILE.png");
    cl.AddValue("--input-script", "FILE",
                "play pointer input from a JSON array of {\"frame\",\"action\",\"x\",\"y\",\"finger\"} steps");
    cl.AddFlag("--test-scene", "tool: show the renderer's test scene instead of the game");
    cl.AddFlag("--debug-panel", "allow opening the debug options panel (always allowed in debug builds)");
    cl.AddValue("--services-log", "FILE", "write every call to the outside services' local stand-ins to FILE, as JSON lines");
    cl.AddValue("--consent", "ANSWER",
                "how the local consent service answers when it must ask: dialog, accept or deny (default: the "
                "configuration's, a dialog in the window)");
    cl.AddValue("--store-answer", "ANSWER",
                "how the local purchase store answers a purchase: dialog, buy, cancel, decline, defer or never "
                "(default: a dialog in the window, buy headless)");
    std::string error;
    // -1 marks an option that was not given. The ranges below start at 0, so a user cannot enter
    // it, and later code tests for >= 0 to see whether a limit or seed was set.
    long long frames = -1, seed = -1;
    double seconds = -1.0, traceInterval = GameTrace::DefaultInterval;
    int width = 1080, height = 1920;
    // The chain stops at the first failure, so error holds the message of that failure. The checks
    // further down test ok first for the same reason and do not overwrite it.
    bool ok = cl.Parse(argc, argv, error) && cl.IntValue("--frames", 0, 1000000000LL, frames, error) &&
              cl.FloatValue("--seconds", 0.0, 1.0e7, seconds, error) &&
              cl.FloatValue("--trace-interval", 0.001, 1.0e7, traceInterval, error) &&
              cl.IntValue("--seed", 0, 0x7FFFFFFFFFFFFFFFLL, seed, error);
    if (ok && cl.Has("--frames") && cl.Has("--seconds")) {
        error = "give either --frames or --seconds, not both";
        ok = false;
    }
    if (ok && cl.Has("--screen") && !engine::Screen::ParseSize(cl.Value("--screen")->c_str(), width, height)) {
        error = "option '--screen' needs a size such as 1080x1920";
        ok = false;
    }
    int insets[4] = {0, 0, 0, 0};
    if (ok && cl.Has("--safe-insets") &&
        !engine::Screen::ParseInsets(cl.Value("--safe-insets")->c_str(), insets[0], insets[1], insets[2], insets[3])) {
        error = "option '--safe-insets' needs four whole numbers such as 0,48,0,96";
        ok = false;
    }
    // Kept until the runtime exists, because the override is set on the Services object fetched
    // after that. It stays empty without --consent, so no particular answer is forced.
    std::optional<engine::services::ConsentAnswer> consentAnswer;
    if (ok && cl.Has("--consent")) {
        const std::string answer = *cl.Value("--consent");
        if (answer == "dialog") consentAnswer = engine::services::ConsentAnswer::Dialog;
        else if (answer == "accept") consentAnswer = engine::services::ConsentAnswer::AcceptAll;
        else if (answer == "deny") consentAnswer = engine::services::ConsentAnswer::DenyAll;
        else {
            error = "option '--consent' needs dialog, accept or deny";
            ok = false;
        }
    }
    if (ok && cl.Has("--store-answer")) {
        engine::services::StoreAnswer storeAnswer = engine::services::StoreAnswer::Buy;
        if (engine::services::ParseStoreAnswer(*cl.Value("--store-answer"), storeAnswer)) {
            // Unlike the consent answer, this override is a static of the store class and can be
            // set before there is a runtime.
            engine::services::LocalStoreService::SetAnswerOverride(storeAnswer);
        } else {
            error = "option '--store-answer' needs dialog, buy, cancel, decline, defer or never";
            ok = false;
        }
    }
    // Mistakes in option values print the usage text as well. The failures further down concern
    // files, so they print just their own message.
    if (!ok) {
        std::cerr << "stranded-squad: " << error << "; " << cl.Usage("stranded-squad") << "\n";
        return 2;
    }
    // The report and the screenshot are written at the end, so their paths are tested here.
    // --trace, --input-script and --services-log are missing from the list because they are opened
    // further down, where a failure also returns 2.
    for (const char* option : {"--report", "--screenshot", "--log"}) {
        if (!CheckOutputPath(cl, option, error)) {
            std::cerr << "stranded-squad: " << error << "\n";
            return 2;
        }
    }
    if (auto logFile = cl.Value("--log"); logFile && !engine::Log::SetFile(*logFile)) {
        std::cerr << "stranded-squad: cannot write the log file '" << *logFile << "'\n";
        return 2;
    }
    engine::InputScript script;
    if (auto scriptFile = cl.Value("--input-script")) {
        if (!engine::InputScript::Load(*scriptFile, script, error)) {
            std::cerr << "stranded-squad: " << error << "\n";
            return 2;
        }
    }
    // Opened before the window and the runtime, so a bad trace path ends the run early. AfterFrame
    // is later called once after each step in either loop.
    GameTrace trace;
    if (auto traceFile = cl.Value("--trace"); traceFile && !trace.Open(*traceFile, traceInterval, error)) {
        std::cerr << "stranded-squad: " << error << "\n";
        return 2;
    }
    const std::optional<std::string> screenshot = cl.Value("--screenshot");
    if (cl.Has("--debug-panel")) engine::DebugPanel::SetDefaultOpenAllowed(true);

    // Set before the settings store is opened, so that messages logged while opening it already
    // follow the chosen level.
    engine::Log::SetVerbose(cl.Has("--verbose"));
    GameSession session;  // outlives the runtime: the settings store must stay open while anything may save
    session.OpenSettings(cl.Value("--data-dir").value_or(""));

    engine::Screen::SetSafeAreaInsets(insets[0], insets[1], insets[2], insets[3]);
    // The window outlives the runtime: the renderer frees its GPU objects while the context exists.
    engine::Window window;
    // Stays false in three cases: --headless, no display, or a window that fails to open.
    // Everything below tests this flag rather than the option, so all three take the same headless
    // path.
    bool windowed = false;
    if (cl.Has("--headless")) {
        engine::Log::Info("Running headless (--headless)");
    } else if (!engine::Window::DisplayNamed()) {
        engine::Log::Info("No display found: running headless");
    } else {
        engine::WindowOptions options;
        // The 1080x1920 default of width and height is meant for the virtual screen. Without
        // --screen the window keeps the defaults of WindowOptions.
        if (cl.Has("--screen")) {
            options.width = width;
            options.height = height;
        }
        // A failure here is not fatal: the message goes into the warning and the run continues
        // headless.
        if (window.Open(options, error)) {
            windowed = true;
            engine::Log::Info("Window " + std::to_string(window.Width()) + "x" + std::to_string(window.Height()) +
                              ", " + window.ContextDescription());
        } else {
            engine::Log::Warning("The window could not open (" + error + "): running headless");
        }
    }

    // Headless mode, the virtual screen size and the seed are all set before the Runtime is
    // constructed, so nothing it starts can see older values.
    engine::Application::SetHeadless(!windowed);
    if (!windowed) engine::Screen::SetSize(width, height);
    // Without --seed the generator is left as it is, so two such runs are not made to match by
    // this code.
    if (seed >= 0) engine::Random::InitState(static_cast<uint64_t>(seed));

    engine::Runtime runtime;
    // A headless run repeats exactly with the same seed and input: an asynchronous navigation rebuild is put
    // in place a fixed number of frames after it started, however fast the worker is.
    if (!windowed) runtime.GetSystem<engine::NavigationSystem>().SetFixedApplyFrames(HeadlessNavMeshApplyFrames);
    engine::services::Services& services = engine::services::Services::Current();
    services.SetConsentAnswerOverride(consentAnswer);
    if (auto servicesLog = cl.Value("--services-log"); servicesLog && !services.CallLog().SetFile(*servicesLog, error)) {
        std::cerr << "stranded-squad: " << error << "\n";
        return 2;
    }
    if (windowed) {
        engine::RenderSystem::Get().AttachWindow(&window);
        window.SetVSync(engine::Time::VSyncCount());
    }
    if (!script.Empty()) engine::InputSystem::Get().PlayScript(script);
    engine::SceneManager& scenes = runtime.Scenes();
    if (cl.Has("--test-scene")) {
        // The build list holds this one scene, which is why index 0 loads it. The lambda is what
        // fills the scene with its test objects.
        scenes.SetBuildList({{"RenderTest", [] {
                                  engine::RenderTestSceneOptions options;
                                  options.primitives = 60;
                                  options.particles = 100;
                                  engine::RenderTestScene::Build(options);
                              }}});
        scenes.LoadScene(0);
    } else {
        scenes.SetBuildList(game::SceneBuilders::BuildList());
        scenes.LoadScene(game::SceneBuilders::BootSceneIndex);
    }

    // Turns false only when a picture was captured and could not be written, and then makes the
    // exit code 1.
    bool screenshotOk = true;
    if (windowed) {
        // Real frame times, clamped so that a stall (a dragged window) does not jump the game.
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        long long frame = 0;
        double elapsed = 0.0;
        // Remembers the value last given to the window, so that SetVSync is called again only
        // after the game has changed the setting.
        int vsync = engine::Time::VSyncCount();
        // No frame has been measured yet, so the first step uses a nominal 1/60 s.
        float dt = 1.0f / 60.0f;
        while (!runtime.QuitRequested() && engine::QuitSignals::Received() == 0) {
            auto start = Clock::now();
            // Events are polled before the step, so input that arrived during the sleep reaches
            // this frame. A false result leaves the loop without stepping again.
            if (!window.PollEvents()) break;
            runtime.Step(dt);
            trace.AfterFrame();
            ++frame;
            // Adds the time just given to the game, not wall time, so --seconds counts clamped
            // frames: a 0.25 s stall adds 0.1 s.
            elapsed += dt;
            if ((frames >= 0 && frame >= frames) || (seconds >= 0.0 && elapsed >= seconds)) break;
            if (engine::Time::VSyncCount() != vsync) {
                vsync = engine::Time::VSyncCount();
                window.SetVSync(vsync);
            }
            // A target of zero or less means none was set, and the loop is then paced at 60 frames
            // a second.
            int target = engine::Time::TargetFrameRate() > 0 ? engine::Time::TargetFrameRate() : 60;
            // The wait is measured from the start of the frame, so the work done counts towards
            // it: at 60 a second, a frame that took 10 ms sleeps about 6.7 ms. A frame that
            // overran does not sleep at all.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / target));
            auto now = Clock::now();
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
            last = now;
        }
        if (screenshot) screenshotOk = WriteScreenshot(*screenshot);
    } else {
        // A headless run simulates fixed 1/60 s frames.
        const float frameTime = 1.0f / 60.0f;
        // Headless mode always ends by a frame count: --frames if given, else the length from
        // --seconds, else 10 seconds.
        if (frames < 0) {
            double length = seconds >= 0.0 ? seconds : 10.0;
            // Rounds up, so a part of a frame still gets a whole one. frameTime is a float
            // slightly above 1/60, so 10 s gives about 599.99997 and becomes 600. The small
            // subtraction keeps a quotient a hair above a whole number from adding a frame.
            frames = static_cast<long long>(std::ceil(length / frameTime - 1e-9));
        }
        for (long long i = 0; i < frames && !runtime.QuitRequested() && engine::QuitSignals::Received() == 0; ++i) {
            // With 600 frames this is i == 599. The frames before it run without a GL context,
            // which spares their drawing. The same window object is used as in windowed mode, so
            // the context again outlives the renderer.
            if (screenshot && i == frames - 1) {
                // Only the last frame is drawn, off screen, when a GL context can be made here.
                if (window.OpenOffscreen(engine::Screen::Width(), engine::Screen::Height(), error))
                    engine::RenderSystem::Get().AttachWindow(&window);
                else
                    engine::Log::Warning("No screenshot can be made: " + error);
            }
            runtime.Step(frameTime);
            trace.AfterFrame();
        }
        if (screenshot) {
            // Without a GPU there is nothing to capture, and screenshotOk stays true. The failed
            // context was already reported in the loop, while a run of zero frames never got there
            // and is reported here.
            if (engine::RenderSystem::Get().HasGpu()) screenshotOk = WriteScreenshot(*screenshot);
            else if (frames == 0) engine::Log::Warning("No screenshot: the run drew no frame");
        }
    }
    if (int signalNumber = engine::QuitSignals::Received())
        engine::Log::Info(std::string("Quitting on ") + engine::QuitSignals::Name(signalNumber));
    // Leaving the game: focus goes first, as on a phone, then the quit notifications.
    runtime.Quit();
    // Written after Quit, so the summary includes whatever the quit notifications changed. A
    // failure returns 1 even if the screenshot succeeded.
    if (auto reportFile = cl.Value("--report"); reportFile && !GameSession::WriteReport(*reportFile, error)) {
        std::cerr << "stranded-squad: " << error << "\n";
        return 1;
    }
    return screenshotOk ? 0 : 1;
}

} // namespace app
