#pragma once
// The game drawn as a player sees it, in this process: a virtual X server, an offscreen 540 x 960 window
// and the game's scenes from the boot scene on, with a fresh data folder and a fixed seed.
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {
class Runtime;
class Window;
}
class GameSession;

namespace testsupport {

class TempDataDir;
class VirtualDisplay;

class DrawnGame {
public:
    DrawnGame();
    ~DrawnGame();
    DrawnGame(const DrawnGame&) = delete;
    DrawnGame& operator=(const DrawnGame&) = delete;

    /// Starts the display and the game (false with `error` set); the game has run no frame yet.
    bool Start(std::string& error, int width = 540, int height = 960, unsigned seed = 7);
    /// Runs `frames` frames of 1/60 s.
    void Run(int frames);
    /// The last frame drawn (null before the first).
    engine::TexturePtr Shot();

private:
    // In this order: the display and the window outlive the runtime, whose renderer frees its GPU objects in it.
    std::unique_ptr<VirtualDisplay> _display;
    std::unique_ptr<TempDataDir> _dir;
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<engine::Window> _window;
    std::unique_ptr<engine::Runtime> _runtime;
};

} // namespace testsupport
