#pragma once
// The game window: portrait phone proportions by default, resizable, with an OpenGL 3.3 core
// context. Its drawable size is the engine's Screen size; pointer events go to the input system;
// closing it asks the app to quit. An off-screen window has a context and no visible surface, for
// screenshots of headless runs.
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Stranded Squad";
    int width = 540;   ///< [Limit: 1..16384] pixels
    int height = 960;  ///< [Limit: 1..16384] pixels
    bool resizable = true;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
    static bool DisplayNamed();

    /// Opens a visible window. False with `error` when there is no display or no GL 3.3 context.
    bool Open(const WindowOptions& options, std::string& error);
    /// A context without a visible window, of the given size. False with `error` when none can be made.
    bool OpenOffscreen(int width, int height, std::string& error);
    void Close();
    bool IsOpen() const;
    bool IsOffscreen() const;

    /// Reads waiting window events: pointer input to the input system (unless the debug overlay has
    /// the pointer), size changes to Screen, focus changes and the close button to the runtime.
    /// Returns false once the window has been asked to close.
    bool PollEvents();
    bool CloseRequested() const;

    /// Drawable size in pixels.
    int Width() const;
    int Height() const;
    /// 0 off, 1 wait for the display's refresh.
    void SetVSync(int interval);
    /// Shows the finished frame.
    void SwapBuffers();
    /// "OpenGL 3.3 / renderer name" of the context.
    std::string ContextDescription() const;

    // Used by the render system.
    void MakeCurrent();
    /// Draws the overlay (the immediate GUI's pass, the debug options panel and its open button) into
    /// the bound framebuffer.
    void DrawOverlay();
    /// Frees the overlay's GL objects while the context is still current.
    void ShutdownOverlay();

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
