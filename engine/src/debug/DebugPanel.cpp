/*
 * Keeps a flat list of named debug options, each built from callbacks that read, write or act on
 * something held elsewhere, so the panel stores no current values itself. The Add methods fill one
 * DebugOption and hand it to Put, which keeps names unique. Getters and setters look the option up
 * by name and kind through FindKind, then run its callback; a setter that succeeds also raises
 * PropertyChanged. An owner passes the same pointer when adding and to RemoveOwner, which must run
 * before the objects its callbacks use go away.
 */
#include "engine/debug/DebugPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {

#ifdef NDEBUG
// The constructor copies this value, so changing it later leaves a panel that already exists as it
// was.
bool DebugPanel::_defaultOpenAllowed = false;
#else
bool DebugPanel::_defaultOpenAllowed = true;
#endif

namespace {

const char* KindName(DebugOptionKind kind) {
    switch (kind) {
    case DebugOptionKind::Int: return "an integer";
    case DebugOptionKind::Float: return "a float";
    case DebugOptionKind::Bool: return "a bool";
    case DebugOptionKind::Enum: return "an enum";
    case DebugOptionKind::Button: return "a button";
    case DebugOptionKind::Label: return "a label";
    }
    // Reached just for a value outside the listed kinds. The switch has no default, so a compiler
    // that checks enum switches can point out a new kind without a text here.
    return "an option";
}

} // namespace

DebugPanel::DebugPanel() : _openAllowed(_defaultOpenAllowed) {}

DebugPanel& DebugPanel::Get() { return Runtime::Current().GetSystem<DebugPanel>(); }

// Names are compared without the category: adding "Speed" under "Enemy" replaces a "Speed" under
// "Player". The replacement keeps the old place in the list. The returned reference lasts only
// until the list changes again, since push_back may move the elements.
DebugOption& DebugPanel::Put(DebugOption option) {
    for (DebugOption& existing : _options)
        if (existing.name == option.name) {
            Log::Warning("Debug option '" + option.name + "' was added again; the new entry replaces it");
            existing = std::move(option);
            return existing;
        }
    _options.push_back(std::move(option));
    return _options.back();
}

// The bounds are applied in SetInt, not here. min must not be greater than max, because std::clamp
// requires it.
void DebugPanel::AddInt(const std::string& category, const std::string& name, std::function<int()> get,
                        std::function<void(int)> set, int min, int max, const void* owner) {
    DebugOption o;
    o.category = category;
    o.name = name;
    o.kind = DebugOptionKind::Int;
    o.getInt = std::move(get);
    o.setInt = std::move(set);
    o.min = min;
    o.max = max;
    o.owner = owner;
    Put(std::move(o));
}

void DebugPanel::AddFloat(const std::string& category, const std::string& name, std::function<float()> get,
                          std::function<void(float)> set, float min, float max, const void* owner) {
    DebugOption o;
    o.category = category;
    o.name = name;
    o.kind = DebugOptionKind::Float;
    o.getFloat = std::move(get);
    o.setFloat = std::move(set);
    o.min = min;
    o.max = max;
    o.owner = owner;
    Put(std::move(o));
}

void DebugPanel::AddBool(const std::string& category, const std::string& name, std::function<bool()> get,
                         std::function<void(bool)> set, const void* owner) {
    DebugOption o;
    o.category = category;
    o.name = name;
    o.kind = DebugOptionKind::Bool;
    o.getBool = std::move(get);
    o.setBool = std::move(set);
    o.owner = owner;
    Put(std::move(o));
}

void DebugPanel::AddEnum(const std::string& category, const std::string& name, std::vector<std::string> names,
                         std::vector<int> values, std::function<int()> get, std::function<void(int)> set,
                         const void* owner) {
    // Without explicit values each name stands for its index: {"Low", "High"} gets {0, 1}.
    if (values.empty())
        for (size_t i = 0; i < names.size(); ++i) values.push_back(static_cast<int>(i));
    // SetEnum and GetEnum use one index for both lists, so the lengths must match. Returning
    // before Put also leaves an earlier option of the same name in place.
    if (values.size() != names.size()) {
        Log::Error("Debug option '" + name + "': " + std::to_string(names.size()) + " names for " +
                   std::to_string(values.size()) + " values; not added");
        return;
    }
    DebugOption o;
    o.category = category;
    o.name = name;
    o.kind = DebugOptionKind::Enum;
    o.enumNames = std::move(names);
    o.enumValues = std::move(values);
    o.getInt = std::move(get);
    o.setInt = std::move(set);
    o.owner = owner;
    Put(std::move(o));
}

void DebugPanel::AddButton(const std::string& category, const std::string& name, std::function<void()> action,
                           const void* owner) {
    DebugOption o;
    o.category = category;
    o.name = name;
    o.kind = DebugOptionKind::Button;
    o.action = std::move(action);
    o.owner = owner;
    Put(std::move(o));
}

void DebugPanel::AddLabel(const std::string& category, const std::string& name, std::function<std::string()> get,
                          const void* owner) {
    DebugOption o;
    o.category = category;
    o.name = name;
    o.kind = DebugOptionKind::Label;
    o.getText = std::move(get);
    o.owner = owner;
    Put(std::move(o));
}

std::optional<std::string> DebugPanel::GetLabel(const std::string& name) const {
    const DebugOption* o = FindKind(name, DebugOptionKind::Label);
    if (o == nullptr) return std::nullopt;
    // A label without a callback gives an empty string, so nullopt here means that no label has
    // this name.
    return o->getText ? o->getText() : std::string();
}

bool DebugPanel::Remove(const std::string& name) {
    return std::erase_if(_options, [&](const DebugOption& o) { return o.name == name; }) > 0;
}

void DebugPanel::RemoveOwner(const void* owner) {
    // A null owner marks options that belong to nobody. Without this return, a null argument would
    // remove all of those.
    if (owner == nullptr) return;
    std::erase_if(_options, [owner](const DebugOption& o) { return o.owner == owner; });
}

void DebugPanel::Clear() { _options.clear(); }

// The pointer goes stale as soon as an option is added or removed, so use it at once and do not
// store it.
const DebugOption* DebugPanel::Find(const std::string& name) const {
    for (const DebugOption& o : _options)
        if (o.name == name) return &o;
    return nullptr;
}

// Categories come out in the order in which they first appear in the list, each one once.
std::vector<std::string> DebugPanel::Categories() const {
    std::vector<std::string> out;
    for (const DebugOption& o : _options)
        if (std::find(out.begin(), out.end(), o.category) == out.end()) out.push_back(o.category);
    return out;
}

DebugOption* DebugPanel::FindKind(const std::string& name, DebugOptionKind kind) {
    // as_const selects the const overload; a plain call would come back to this method and recurse
    // without end. Casting const away is valid because this object is not const here.
    return const_cast<DebugOption*>(std::as_const(*this).FindKind(name, kind));
}

// Logs a warning for a missing name or a wrong kind, so callers need no message of their own. Code
// that polls a name that may be absent will log on each call.
const DebugOption* DebugPanel::FindKind(const std::string& name, DebugOptionKind kind) const {
    const DebugOption* o = Find(name);
    if (o == nullptr) {
        Log::Warning("Debug option '" + name + "' does not exist");
        return nullptr;
    }
    if (o->kind != kind) {
        Log::Warning("Debug option '" + name + "' is not " + KindName(kind));
        return nullptr;
    }
    return o;
}

bool DebugPanel::Invoke(const std::string& name) {
    const DebugOption* o = FindKind(name, DebugOptionKind::Button);
    if (o == nullptr) return false;
    // A copy: the action may add or remove options (a scene restart registers them again).
    std::function<void()> action = o->action;
    if (action) action();
    // True means that the button exists, even when its action is empty.
    return true;
}

bool DebugPanel::SetInt(const std::string& name, int value) {
    DebugOption* o = FindKind(name, DebugOptionKind::Int);
    if (o == nullptr) return false;
    // Int bounds are kept as doubles, which hold a 32-bit int exactly, so nothing is lost on the
    // way. With bounds 0 and 10, a value of 15 becomes 10.
    value = static_cast<int>(std::clamp(static_cast<double>(value), o->min, o->max));
    // Copied for the same reason as in Invoke: the setter may change the list, after which o must
    // not be touched.
    std::function<void(int)> set = o->setInt;
    if (set) set(value);
    // Raised after the setter, so listeners that read the option back see its effect. It is raised
    // even if the value did not change.
    PropertyChanged.Raise(name);
    return true;
}

std::optional<int> DebugPanel::GetInt(const std::string& name) const {
    const DebugOption* o = FindKind(name, DebugOptionKind::Int);
    if (o == nullptr || !o->getInt) return std::nullopt;
    return o->getInt();
}

bool DebugPanel::SetFloat(const std::string& name, float value) {
    DebugOption* o = FindKind(name, DebugOptionKind::Float);
    if (o == nullptr) return false;
    // std::clamp would let a NaN through unchanged and turn an infinity into a bound, so both are
    // refused first.
    if (!std::isfinite(value)) {
        Log::Warning("Debug option '" + name + "': a value that is not a number was refused");
        return false;
    }
    value = static_cast<float>(std::clamp(static_cast<double>(value), o->min, o->max));
    std::function<void(float)> set = o->setFloat;
    if (set) set(value);
    PropertyChanged.Raise(name);
    return true;
}

std::optional<float> DebugPanel::GetFloat(const std::string& name) const {
    const DebugOption* o = FindKind(name, DebugOptionKind::Float);
    if (o == nullptr || !o->getFloat) return std::nullopt;
    return o->getFloat();
}

bool DebugPanel::SetBool(const std::string& name, bool value) {
    DebugOption* o = FindKind(name, DebugOptionKind::Bool);
    if (o == nullptr) return false;
    std::function<void(bool)> set = o->setBool;
    if (set) set(value);
    PropertyChanged.Raise(name);
    return true;
}

std::optional<bool> DebugPanel::GetBool(const std::string& name) const {
    const DebugOption* o = FindKind(name, DebugOptionKind::Bool);
    if (o == nullptr || !o->getBool) return std::nullopt;
    return o->getBool();
}

bool DebugPanel::SetEnum(const std::string& name, const std::string& valueName) {
    DebugOption* o = FindKind(name, DebugOptionKind::Enum);
    if (o == nullptr) return false;
    auto it = std::find(o->enumNames.begin(), o->enumNames.end(), valueName);
    if (it == o->enumNames.end()) {
        Log::Warning("Debug option '" + name + "' has no value '" + valueName + "'");
        return false;
    }
    // The position of the name selects the value: with names {"Low", "High"} and values {10, 20},
    // "High" is at index 1 and sets 20.
    int value = o->enumValues[static_cast<size_t>(it - o->enumNames.begin())];
    std::function<void(int)> set = o->setInt;
    if (set) set(value);
    PropertyChanged.Raise(name);
    return true;
}

std::optional<std::string> DebugPanel::GetEnum(const std::string& name) const {
    const DebugOption* o = FindKind(name, DebugOptionKind::Enum);
    if (o == nullptr || !o->getInt) return std::nullopt;
    int value = o->getInt();
    for (size_t i = 0; i < o->enumValues.size(); ++i)
        if (o->enumValues[i] == value) return o->enumNames[i];
    // The callback may return a value that is not in the list. It is then given as digits, so 7
    // against {0, 1, 2} reads as "7".
    return std::to_string(value);
}

// Does not ask whether opening is allowed; DebugPanelView::Draw makes that test and draws nothing
// if it fails.
void DebugPanel::Show() {
    if (!_initialized) Initialize();
    _shown = true;
}

void DebugPanel::Toggle() {
    if (_shown) Hide();
    else Show();
}

} // namespace engine
