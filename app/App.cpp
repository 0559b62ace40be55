#include "App.h"

#include <cmath>
#include <iostream>

#include "SceneBuilders.h"
#include "foundation/GameSession.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Screen.h"
#include "engine/random/Random.h"

namespace app {

int App::Run(int argc, const char* const* argv) {
    engine::CommandLine cl;
    cl.AddFlag("--headless", "run without a window");
    cl.AddValue("--frames", "N", "run N frames, then quit");
    cl.AddValue("--seconds", "S", "run S seconds of game frames, then quit");
    cl.AddValue("--data-dir", "DIR", "where the settings store lives");
    cl.AddValue("--seed", "N", "seed of the shared random generator");
    cl.AddValue("--screen", "WxH", "virtual screen size of a headless run");
    cl.AddValue("--log", "FILE", "also write the log to FILE");
    cl.AddFlag("--verbose", "log details that are otherwise withheld (the deciphered save among them)");
    cl.AddValue("--report", "FILE", "at exit, write a JSON summary of the game's state to FILE");
    std::string error;
    long long frames = -1, seed = -1;
    double seconds = -1.0;
    int width = 1080, height = 1920;
    bool ok = cl.Parse(argc, argv, error) && cl.IntValue("--frames", 0, 1000000000LL, frames, error) &&
              cl.FloatValue("--seconds", 0.0, 1.0e7, seconds, error) &&
              cl.IntValue("--seed", 0, 0x7FFFFFFFFFFFFFFFLL, seed, error);
    if (ok && cl.Has("--frames") && cl.Has("--seconds")) {
        error = "give either --frames or --seconds, not both";
        ok = false;
    }
    if (ok && cl.Has("--screen") && !engine::Screen::ParseSize(cl.Value("--screen")->c_str(), width, height)) {
        error = "option '--screen' needs a size such as 1080x1920";
        ok = false;
    }
    if (!ok) {
        std::cerr << "stranded-squad: " << error << "; " << cl.Usage("stranded-squad") << "\n";
        return 2;
    }
    if (auto logFile = cl.Value("--log"); logFile && !engine::Log::SetFile(*logFile)) {
        std::cerr << "stranded-squad: cannot open log file '" << *logFile << "'\n";
        return 2;
    }

    engine::Log::SetVerbose(cl.Has("--verbose"));
    GameSession session;  // outlives the runtime: the settings store must stay open while anything may save
    session.OpenSettings(cl.Value("--data-dir").value_or(""));

    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(width, height);
    if (seed >= 0) engine::Random::InitState(static_cast<uint64_t>(seed));

    engine::Runtime runtime;
    engine::SceneManager& scenes = runtime.Scenes();
    scenes.SetBuildList(game::SceneBuilders::BuildList());
    scenes.LoadScene(game::SceneBuilders::BootSceneIndex);

    // A headless run simulates fixed 1/60 s frames.
    const float frameTime = 1.0f / 60.0f;
    if (frames < 0) {
        double length = seconds >= 0.0 ? seconds : 10.0;
        frames = static_cast<long long>(std::ceil(length / frameTime - 1e-9));
    }
    for (long long i = 0; i < frames && !runtime.QuitRequested(); ++i) runtime.Step(frameTime);
    // Leaving the game: focus goes first, as on a phone, then the quit notifications.
    runtime.Quit();
    if (auto reportFile = cl.Value("--report"); reportFile && !GameSession::WriteReport(*reportFile, error)) {
        std::cerr << "stranded-squad: " << error << "\n";
        return 1;
    }
    return 0;
}

} // namespace app
