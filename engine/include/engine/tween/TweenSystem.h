#pragma once
// The engine system that owns and advances every tween of a runtime (create tweens through Tweens.h).
// Normal tweens advance in Update, late ones in LateUpdate, fixed ones in each FixedStep; unscaled
// tweens use the real frame time. Per-frame work allocates nothing; a tween's memory is released at
// the end of the pass after it ended. A scene load ends every tween except those whose target object
// is kept across loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Object;
class TweenCore;

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void FixedStep(float fixedDeltaTime) override;
    void Update() override;
    void LateUpdate() override;
    void OnSceneUnloading() override;

    /// Tweens not yet ended, nested ones included.
    int ActiveCount() const;

    // ---- Engine-internal (used by Tween, Sequence and Tweens) ----------------------------------
    /// Takes ownership of a new tween and starts running it.
    Tween Add(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(uint32_t slot, uint64_t id) const;
    /// Ends a tween (and its nested tweens); OnKill runs when asked.
    void KillCore(TweenCore& core, bool runOnKill);
    /// Completes (when asked) and ends every top-level tween the predicate picks; returns the count.
    int KillWhere(const std::function<bool(const TweenCore&)>& pick, bool complete);
    /// Top-level tweens not yet ended that the predicate picks.
    int CountWhere(const std::function<bool(const TweenCore&)>& pick) const;
    /// A tween joined a sequence: it no longer runs on its own.
    void MarkNested() { _needsCompact = true; }

private:
    void Pass(UpdateType type, float scaledDelta, float unscaledDelta);
    void Advance(TweenCore& core, double delta);
    void Compact();
    void Release(TweenCore& core);

    std::vector<std::unique_ptr<TweenCore>> _slots;
    std::vector<uint32_t> _freeSlots;
    std::vector<TweenCore*> _running;  // top-level tweens in creation order
    std::vector<TweenCore*> _ended;    // scratch for Compact
    bool _needsCompact = false;
};

} // namespace engine
