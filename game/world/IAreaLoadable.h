#pragma once
// The contract of everything that lives in a world area.

class IAreaLoadable {
public:
    virtual ~IAreaLoadable() = default;
    /// Once, when the owning area is initialised at start-up.
    virtual void LoadableInitialize() = 0;
    /// When the area joins the loaded block unlocked, is unlocked while loaded, or is loaded for a pan.
    virtual void OnAreaLoaded() = 0;
    /// When the area leaves the loaded block unlocked.
    virtual void OnAreaUnloaded() = 0;
};
