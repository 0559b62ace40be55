#include "engine/platform/Application.h"

#include "engine/core/Runtime.h"

namespace engine {

bool Application::IsFocused() { return !Runtime::HasCurrent() || Runtime::Current().HasFocus(); }

void Application::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}

} // namespace engine
