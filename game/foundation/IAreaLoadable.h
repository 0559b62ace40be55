#pragma once
// Everything that lives in a world area and sleeps while the area is away from the squad: enemy packs,
// chest spawn points, piles, buildings, recruitment spots, world menus, healing. The world streams it; it is
// declared in the foundation because the foundation's healing health is one.

class IAreaLoadable {
public:
    virtual ~IAreaLoadable() = default;
    /// Once, when the owning area is initialised at start-up: put yourself into the unloaded state.
    virtual void LoadableInitialize() = 0;
    /// The area joined the loaded block unlocked, was unlocked while loaded, or was loaded for a camera pan.
    virtual void OnAreaLoaded() = 0;
    /// The area left the loaded block (or a pan's extra area was dropped) while unlocked.
    virtual void OnAreaUnloaded() = 0;

    // OnAreaLoaded spread over frames, as the world does it while the squad walks: BeginAreaLoad does the
    // first piece and ContinueAreaLoad one more while IsAreaLoadPending. Together they leave the content as
    // OnAreaLoaded would; an OnAreaUnloaded in between ends the load. By default it is all done at once.
    virtual void BeginAreaLoad() { OnAreaLoaded(); }
    virtual bool IsAreaLoadPending() const { return false; }
    virtual void ContinueAreaLoad() {}
};
