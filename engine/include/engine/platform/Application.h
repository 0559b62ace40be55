#pragma once
// What the game knows of the device it runs on. On this machine the platform is the desktop; outside
// services are offline unless a stand-in says otherwise. Focus and quit are reported by the runtime.
#include <string>

namespace engine {

enum class PlatformKind { ApplePhone = 0, AppleDesktop = 1, Android = 2, Desktop = 3, Other = 4 };

class Application {
public:
    static PlatformKind Platform() { return _platform; }
    static void SetPlatform(PlatformKind kind) { _platform = kind; }
    /// The build always runs as a player, never inside an editor.
    static bool IsEditor() { return false; }
    static bool IsHeadless() { return _headless; }
    static void SetHeadless(bool headless) { _headless = headless; }
    /// Outside services (store, ads, analytics, time service) are unreachable while offline.
    static bool IsOffline() { return _offline; }
    static void SetOffline(bool offline) { _offline = offline; }
    /// Where the settings store and other player files live.
    static const std::string& DataDirectory() { return _dataDirectory; }
    static void SetDataDirectory(std::string dir) { _dataDirectory = std::move(dir); }
    /// The folder holding the running executable (from /proc/self/exe), or empty when it cannot be told.
    static std::string ExecutableDirectory();
    static bool IsFocused();
    /// Asks the app to end after this frame (focus lost, then quit notifications).
    static void Quit();

private:
    static inline PlatformKind _platform = PlatformKind::Desktop;
    static inline bool _headless = true;
    static inline bool _offline = true;
    static inline std::string _dataDirectory;
};

} // namespace engine
