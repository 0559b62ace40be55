/*
 * Boots the game inside the test process on an X server of its own and hands out captured frames.
 * Start brings up display, environment, settings, window and runtime in that order; Run then steps
 * the runtime by hand and Shot asks the render system for a capture. Start must succeed before
 * Run, which uses the runtime unchecked.
 */
#include "support/DrawnGame.h"

#include <cstdlib>

#include "SceneBuilders.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "foundation/GameSession.h"
#include "support/TempDataDir.h"
#include "support/VirtualDisplay.h"

namespace testsupport {

DrawnGame::DrawnGame() = default;

DrawnGame::~DrawnGame() {
    // The session, data folder and display go after these two, as members in reverse order of
    // declaration.
    _runtime.reset();
    _window.reset();
}

bool DrawnGame::Start(std::string& error, int width, int height, unsigned seed) {
    _display = std::make_unique<VirtualDisplay>();
    if (!_display->Start(error)) {
        error += " (the CI setup installs the xvfb package)";
        return false;
    }
    setenv("DISPLAY", _display->Display().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    _dir = std::make_unique<TempDataDir>();
    _session = std::make_unique<GameSession>();
    _session->OpenSettings(_dir->Path());
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(width, height);
    engine::Random::InitState(seed);
    _window = std::make_unique<engine::Window>();
    _runtime = std::make_unique<engine::Runtime>();
    if (!_window->OpenOffscreen(width, height, error)) return false;
    engine::RenderSystem::Get().AttachWindow(_window.get());
    _runtime->Scenes().SetBuildList(game::SceneBuilders::BuildList());
    _runtime->Scenes().LoadScene(game::SceneBuilders::BootSceneIndex);
    return true;
}

void DrawnGame::Run(int frames) {
    // Each step is told 1/60 s, whatever time it really took, so Run(60) passes one second in
    // total.
    for (int i = 0; i < frames; ++i) _runtime->Step(1.0f / 60.0f);
}

engine::TexturePtr DrawnGame::Shot() { return engine::RenderSystem::Get().CaptureScreen(); }

} // namespace testsupport
