#pragma once
// The debug options panel: a registry of options by category that the game fills at start-up
// (integer, float, enum and bool properties, and buttons), drawn in the window with an open button
// and the F1 or ` key, and usable by name without a window (tests, tools). Changing a property
// through the panel or a Set call raises PropertyChanged with its name. Opening the panel in the
// window is allowed by default only in debug builds (the app's --debug-panel allows it in others);
// calls by name always work.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/debug/DebugOption.h"

namespace engine {

class DebugPanel : public EngineSystem {
public:
    DebugPanel();
    /// The current runtime's panel.
    static DebugPanel& Get();

    // Registration. Adding a name that exists replaces that entry (with a log line).
    void AddInt(const std::string& category, const std::string& name, std::function<int()> get,
                std::function<void(int)> set, int min = -2147483647 - 1, int max = 2147483647,
                const void* owner = nullptr);
    void AddFloat(const std::string& category, const std::string& name, std::function<float()> get,
                  std::function<void(float)> set, float min = -3.0e38f, float max = 3.0e38f,
                  const void* owner = nullptr);
    void AddBool(const std::string& category, const std::string& name, std::function<bool()> get,
                 std::function<void(bool)> set, const void* owner = nullptr);
    /// `names[i]` stands for `values[i]` (values empty: 0, 1, 2 ...).
    void AddEnum(const std::string& category, const std::string& name, std::vector<std::string> names,
                 std::vector<int> values, std::function<int()> get, std::function<void(int)> set,
                 const void* owner = nullptr);
    void AddButton(const std::string& category, const std::string& name, std::function<void()> action,
                   const void* owner = nullptr);
    /// A read-only line showing what `get` returns each time the panel is drawn.
    void AddLabel(const std::string& category, const std::string& name, std::function<std::string()> get,
                  const void* owner = nullptr);
    /// The text of a label, or nothing (with a log line) for an unknown name or another kind.
    std::optional<std::string> GetLabel(const std::string& name) const;
    bool Remove(const std::string& name);
    /// Removes every entry added with this owner (an object going away).
    void RemoveOwner(const void* owner);
    void Clear();

    const DebugOption* Find(const std::string& name) const;
    /// In registration order.
    const std::vector<DebugOption>& Options() const { return _options; }
    /// Categories in the order of their first entry.
    std::vector<std::string> Categories() const;

    // Use by name. Each returns false (with a log line) for an unknown name or another kind.
    bool Invoke(const std::string& name);
    bool SetInt(const std::string& name, int value);
    std::optional<int> GetInt(const std::string& name) const;
    bool SetFloat(const std::string& name, float value);
    std::optional<float> GetFloat(const std::string& name) const;
    bool SetBool(const std::string& name, bool value);
    std::optional<bool> GetBool(const std::string& name) const;
    /// By the shown name of the value.
    bool SetEnum(const std::string& name, const std::string& valueName);
    std::optional<std::string> GetEnum(const std::string& name) const;

    Event<const std::string&> PropertyChanged;

    // The panel in the window.
    void Initialize() { _initialized = true; }
    bool IsInitialized() const { return _initialized; }
    /// Initialises when needed, then shows.
    void Show();
    void Hide() { _shown = false; }
    void Toggle();
    bool IsShown() const { return _shown; }
    bool OpenAllowed() const { return _openAllowed; }
    void SetOpenAllowed(bool allowed) { _openAllowed = allowed; }
    /// The allowance new panels start with (the app sets it from its command line).
    static void SetDefaultOpenAllowed(bool allowed) { _defaultOpenAllowed = allowed; }

private:
    DebugOption& Put(DebugOption option);
    DebugOption* FindKind(const std::string& name, DebugOptionKind kind);
    const DebugOption* FindKind(const std::string& name, DebugOptionKind kind) const;

    std::vector<DebugOption> _options;
    bool _initialized = false;
    bool _shown = false;
    bool _openAllowed;
    static bool _defaultOpenAllowed;
};

} // namespace engine
