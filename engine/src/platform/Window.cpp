/*
 * Owns an SDL window with an OpenGL 3.3 core context, shown or hidden, and connects it to the
 * engine: its size goes to Screen, its events to the InputSystem, the Runtime and the debug panel.
 * Open also starts the ImGui overlay, which PollEvents feeds with events and DrawOverlay draws;
 * OpenOffscreen leaves it out. Sizes and pointer positions are in drawable pixels, so the stored
 * size has to follow each resize before later positions are converted.
 */
#include "engine/platform/Window.h"

#include <cstdlib>

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "debug/DebugPanelView.h"
#include "debug/ImmediateGuiView.h"
#include "engine/core/Runtime.h"
#include "engine/debug/DebugPanel.h"
#include "engine/debug/ImmediateGui.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL's desktop-bus connection keeps one buffer for the life of the process; it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace engine {

// Outside creation and teardown, window and context are either both set or both null. The imgui
// flag is true only between StartOverlay and ShutdownOverlay.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool closeRequested = false;
    bool imgui = false;
    int width = 0, height = 0;  // drawable pixels

    // The drawable can have more pixels than the window on a high-density display, so it is asked
    // first and the window size is only the fallback. Screen gets at least 1 by 1, though width
    // and height here may stay at zero.
    void UpdateSize() {
        SDL_GL_GetDrawableSize(window, &width, &height);
        if (width <= 0 || height <= 0) SDL_GetWindowSize(window, &width, &height);
        Screen::SetSize(std::max(width, 1), std::max(height, 1));
    }
    // Window coordinates (top-left origin, points) to screen pixels from the bottom left.
    Vector2 ToScreen(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // An 800 by 600 window with a 1600 by 1200 drawable has a scale of 2, so the point (100,
        // 50) becomes (200, 1200 - 100) = (200, 1100).
        float sx = ww > 0 ? float(width) / float(ww) : 1.0f, sy = wh > 0 ? float(height) / float(wh) : 1.0f;
        return {x * sx, float(height) - y * sy};
    }
};

namespace {

// Must run before SDL_CreateWindow, since SDL chooses the window's pixel format from these values.
void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

void SetCommonHints() {
    // Ctrl-C stays with the app; touches and the mouse stay separate (the input system joins them).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

} // namespace

Window::Window() : _impl(std::make_unique<Impl>()) {}

Window::~Window() { Close(); }

// Reads only the environment and contacts no display server, so true does not promise that a
// window can be made. A variable set to empty text counts as unset.
bool Window::DisplayNamed() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

namespace {

// Makes the window and context once SDL video is up; cleans up and fills `error` on failure.
bool CreateWindowAndContext(Window::Impl& impl, const char* title, int w, int h, Uint32 flags, std::string& error) {
    SetGlAttributes();
    // One extra hold on the GL library keeps SDL from unloading Mesa when a window closes (a driver
    // unloaded with allocations of its own reads as leaks nobody can name).
    static bool glLibraryHeld = false;
    // The flag is set only on success, so a failed load is tried again with the next window.
    if (!glLibraryHeld && SDL_GL_LoadLibrary(nullptr) == 0) glLibraryHeld = true;
    impl.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   flags | SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl.window == nullptr) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    impl.context = SDL_GL_CreateContext(impl.window);
    if (impl.context == nullptr) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(impl.window);
        impl.window = nullptr;
        return false;
    }
    // The version queries below read from the current context.
    SDL_GL_MakeCurrent(impl.window, impl.context);
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Version 3.3 gives 3 * 10 + 3 = 33 and passes, while 3.2 gives 32 and is refused.
    if (major * 10 + minor < 33) {
        error = "the OpenGL context is older than 3.3";
        // The context goes before the window it was made for. Both pointers are then cleared, so
        // IsOpen reports false after the failure.
        SDL_GL_DeleteContext(impl.context);
        SDL_DestroyWindow(impl.window);
        impl.context = nullptr;
        impl.window = nullptr;
        return false;
    }
    return true;
}

// Needs a live window and context. The flag is set last and is what DrawOverlay, PollEvents and
// ShutdownOverlay check before they touch ImGui.
void StartOverlay(Window::Impl& impl) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel keeps no files
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(impl.window, impl.context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    impl.imgui = true;
}

} // namespace

// Closes an earlier window first, so one object holds at most one. Each failure fills error and
// leaves the object closed.
bool Window::Open(const WindowOptions& options, std::string& error) {
    Close();
    if (!DisplayNamed()) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    SetCommonHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    // A requested width of 0 becomes 1, and 20000 becomes 16384.
    int w = std::clamp(options.width, 1, 16384), h = std::clamp(options.height, 1, 16384);
    Uint32 flags = options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    if (!CreateWindowAndContext(*_impl, options.title.c_str(), w, h, flags, error)) {
        // SDL counts the starts of a subsystem; this gives back the one taken above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _impl->offscreen = false;
    _impl->closeRequested = false;
    _impl->UpdateSize();
    StartOverlay(*_impl);
    return true;
}

// Tries twice, and each try that fails after starting SDL video gives that start back. No overlay
// is started, so DrawOverlay does nothing for such a window.
bool Window::OpenOffscreen(int width, int height, std::string& error) {
    Close();
    SetCommonHints();
    int w = std::clamp(width, 1, 16384), h = std::clamp(height, 1, 16384);
    // SDL's off-screen driver needs no display server; a hidden window on the display is the fallback.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Reset at once so that the fallback below and later openings let SDL pick its driver in the
    // usual way.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    std::string firstError;
    if (ok && CreateWindowAndContext(*_impl, "Stranded Squad", w, h, SDL_WINDOW_HIDDEN, firstError)) {
        _impl->offscreen = true;
        _impl->UpdateSize();
        return true;
    }
    // Video has to stop before the fallback: a second start while it still runs would only raise
    // the count and keep the off-screen driver.
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    else firstError = SDL_GetError();
    if (DisplayNamed() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (CreateWindowAndContext(*_impl, "Stranded Squad", w, h, SDL_WINDOW_HIDDEN, error)) {
            _impl->offscreen = true;
            _impl->UpdateSize();
            return true;
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
        // Reached when no display is named or SDL video does not start on it; the message carries
        // the first attempt's error. When the fallback window itself fails, CreateWindowAndContext
        // has already filled error.
        error = "no off-screen OpenGL context (" + firstError + ")";
    }
    return false;
}

// The context is made current because the OpenGL backend deletes its GL objects here. Both
// backends must go before the ImGui context that holds their state.
void Window::ShutdownOverlay() {
    if (!_impl->imgui) return;
    SDL_GL_MakeCurrent(_impl->window, _impl->context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    _impl->imgui = false;
}

// Open, OpenOffscreen and the destructor all call this, so it has to do nothing when no window is
// open. The overlay goes first because it still needs the GL context, then the context, then the
// window.
void Window::Close() {
    if (_impl->window == nullptr) return;
    ShutdownOverlay();
    SDL_GL_MakeCurrent(_impl->window, nullptr);
    SDL_GL_DeleteContext(_impl->context);
    SDL_DestroyWindow(_impl->window);
    _impl->context = nullptr;
    _impl->window = nullptr;
    // SDL video stays up until the process ends: shutting it down unloads Mesa's driver, whose
    // last allocations then show as leaks that no sanitizer suppression can name.
}

bool Window::IsOpen() const { return _impl->window != nullptr; }
bool Window::IsOffscreen() const { return _impl->offscreen; }
bool Window::CloseRequested() const { return _impl->closeRequested; }
// Close does not reset the size, so Width and Height keep the last window's values after it.
int Window::Width() const { return _impl->width; }
int Window::Height() const { return _impl->height; }

// Only on or off is passed on: an interval of 2 becomes 1, and -1, which SDL reads as adaptive
// sync, becomes 0.
void Window::SetVSync(int interval) {
    if (_impl->window != nullptr) SDL_GL_SetSwapInterval(interval > 0 ? 1 : 0);
}

void Window::SwapBuffers() {
    // A hidden window has nothing to present.
    if (_impl->window != nullptr && !_impl->offscreen) SDL_GL_SwapWindow(_impl->window);
}

void Window::MakeCurrent() {
    if (_impl->window != nullptr) SDL_GL_MakeCurrent(_impl->window, _impl->context);
}

// The strings come from whichever context is current. glGetString can return null, which shows as
// a question mark.
std::string Window::ContextDescription() const {
    if (_impl->window == nullptr) return "no context";
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version ? version : "?") + " / " + (renderer ? renderer : "?");
}

// Empties SDL's queue, then returns false if a close was requested or no window is open. The
// request is not cleared here, so later calls keep returning false until Open resets it.
bool Window::PollEvents() {
    if (_impl->window == nullptr) return false;
    InputSystem& input = InputSystem::Get();
    const bool overlay = _impl->imgui;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (overlay) ImGui_ImplSDL2_ProcessEvent(&e);
        // ImGui works this flag out in NewFrame, so the answer reflects the last overlay frame
        // together with the pointer position it had then.
        const bool overlayHasPointer = overlay && ImGui::GetIO().WantCaptureMouse;
        PointerEvent p;
        switch (e.type) {
        case SDL_QUIT: _impl->closeRequested = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: _impl->closeRequested = true; break;
            // One resize can send both events; UpdateSize only reads the current size again, so
            // the second run changes nothing.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: _impl->UpdateSize(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The release of a held button or finger may not arrive once focus is gone, so a
                // CancelAll is queued before the focus change is passed on.
                p.type = PointerEvent::Type::CancelAll;
                input.Queue(p);
                Runtime::Current().SetFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Runtime::Current().SetFocus(true); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are skipped so that holding the key toggles the panel once. The grave key is
            // ignored while an ImGui text field wants typing, but F1 still works there. Scancodes
            // name key positions, so the keyboard layout does not matter.
            if (e.key.repeat == 0 && (e.key.keysym.scancode == SDL_SCANCODE_F1 ||
                                      (e.key.keysym.scancode == SDL_SCANCODE_GRAVE &&
                                       !(overlay && ImGui::GetIO().WantTextInput)))) {
                DebugPanel& panel = DebugPanel::Get();
                if (panel.OpenAllowed()) panel.Toggle();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers left, middle and right as 1, 2 and 3, while the engine uses 0 for left,
            // 1 for right and 2 for middle. Other buttons give -1 and are dropped.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE                                  ? 2
                                                                                                 : -1;
            if (button < 0) break;
            // A press the overlay takes is not the game's; a release always reaches the game so that
            // nothing stays held.
            if (e.type == SDL_MOUSEBUTTONDOWN && overlayHasPointer) break;
            p.type = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::MouseDown : PointerEvent::Type::MouseUp;
            p.button = button;
            p.position = _impl->ToScreen(float(e.button.x), float(e.button.y));
            input.Queue(p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Motion is queued even while the overlay has the pointer, unlike presses and the
            // wheel, so the game's pointer position stays current.
            p.type = PointerEvent::Type::MouseMove;
            p.position = _impl->ToScreen(float(e.motion.x), float(e.motion.y));
            input.Queue(p);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID || overlayHasPointer) break;
            p.type = PointerEvent::Type::Wheel;
            // A flipped wheel reports reversed amounts, so -1 with the flipped direction is queued
            // as 1.
            p.wheel = Vector2(float(e.wheel.x), float(e.wheel.y)) *
                      (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            input.Queue(p);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.type == SDL_FINGERDOWN && overlayHasPointer) break;
            p.type = e.type == SDL_FINGERDOWN   ? PointerEvent::Type::TouchDown
                     : e.type == SDL_FINGERUP ? PointerEvent::Type::TouchUp
                                              : PointerEvent::Type::TouchMove;
            // The finger id ties a touch's down, move and up events together.
            p.sourceId = static_cast<int64_t>(e.tfinger.fingerId);
            // Finger positions run from 0 to 1 with y down, so they scale by the drawable size
            // directly: (0.25, 0.25) on 1000 by 800 becomes (250, 600).
            p.position = Vector2(e.tfinger.x * float(_impl->width), (1.0f - e.tfinger.y) * float(_impl->height));
            input.Queue(p);
            break;
        default: break;
        }
    }
    return !_impl->closeRequested;
}

// Runs one whole ImGui frame and draws it over what the current framebuffer already holds, so it
// belongs after the game's own drawing and before SwapBuffers.
void Window::DrawOverlay() {
    if (!_impl->imgui) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    InputSystem& input = InputSystem::Get();
    // This has to sit between the SDL backend's new frame, which may write the mouse state itself,
    // and ImGui::NewFrame, which reads it.
    if (input.ScriptPlaying() || input.MouseUp(0)) {
        // A playing input script drives the overlay's pointer too, so tools can press its buttons.
        ImGuiIO& io = ImGui::GetIO();
        float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
        float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
        Vector2 p = input.MousePosition();
        // The reverse of ToScreen: with a scale of 2 and a display height of 600, (200, 1100)
        // becomes (100, 600 - 550) = (100, 50).
        io.MousePos = ImVec2(p.x / sx, io.DisplaySize.y - p.y / sy);
        io.MouseDown[0] = input.MouseHeld(0);
    }
    ImGui::NewFrame();
    // The system may be absent, in which case only the debug panel is drawn. The panel comes
    // second.
    if (auto* gui = Runtime::Current().FindSystem<ImmediateGui>()) ImmediateGuiView::Draw(*gui);
    DebugPanelView::Draw(DebugPanel::Get());
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
