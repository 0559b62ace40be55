/*
 * Finds the program's directory through Linux's /proc and passes focus and quit requests to the
 * current Runtime.
 */
#include "engine/platform/Application.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Runtime.h"

namespace engine {

std::string Application::ExecutableDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty string tells the caller that the link could not be read.
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

// Without a Runtime the answer is true.
bool Application::IsFocused() { return !Runtime::HasCurrent() || Runtime::Current().HasFocus(); }

void Application::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}

} // namespace engine
