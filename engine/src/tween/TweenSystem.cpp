#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tween/SequenceTween.h"
#include "tween/TweenCore.h"

namespace engine {
namespace {
// Ids are unique for the process, so a handle from an earlier runtime never names a tween of a later one.
uint64_t g_nextTweenId = 0;
} // namespace

TweenSystem::TweenSystem() {
    _running.reserve(256);
    _ended.reserve(64);
    _slots.reserve(256);
}

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(std::unique_ptr<TweenCore> core) {
    core->id = ++g_nextTweenId;
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    core->slot = slot;
    TweenCore* raw = core.get();
    _slots[slot] = std::move(core);
    _running.push_back(raw);
    return Tween(slot, raw->id);
}

TweenCore* TweenSystem::Resolve(uint32_t slot, uint64_t id) const {
    if (id == 0 || slot >= _slots.size()) return nullptr;
    TweenCore* core = _slots[slot].get();
    if (core == nullptr || core->id != id || core->killed) return nullptr;
    return core;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const auto& s : _slots)
        if (s && !s->killed) ++count;
    return count;
}

void TweenSystem::KillCore(TweenCore& core, bool runOnKill) {
    if (core.killed) return;
    core.killed = true;
    _needsCompact = true;
    if (auto* sequence = dynamic_cast<SequenceTween*>(&core))
        for (TweenCore* child : sequence->Children()) KillCore(*child, false);
    if (runOnKill && core.onKill) core.onKill();
}

int TweenSystem::KillWhere(const std::function<bool(const TweenCore&)>& pick, bool complete) {
    int count = 0;
    // By index: completion callbacks may start new tweens, which wait for the next pass.
    const size_t n = _running.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = _running[i];
        if (core->killed || core->parent != nullptr || !pick(*core)) continue;
        ++count;
        if (complete && core->TargetsAlive()) {
            Tween(core->slot, core->id).Complete();
        } else {
            KillCore(*core, core->TargetsAlive());
        }
    }
    return count;
}

int TweenSystem::CountWhere(const std::function<bool(const TweenCore&)>& pick) const {
    int count = 0;
    for (const TweenCore* core : _running)
        if (!core->killed && core->parent == nullptr && pick(*core)) ++count;
    return count;
}

void TweenSystem::Advance(TweenCore& core, double delta) {
    if (!core.TargetsAlive()) {
        KillCore(core, false);  // dies with its target, silently
        return;
    }
    if (core.paused) return;
    if (core.delayElapsed < core.delay) {
        core.delayElapsed += delta;
        if (core.delayElapsed < core.delay) return;
        delta = core.delayElapsed - core.delay;
    }
    core.Goto(core.position + delta, true);
    if (core.completed && !core.killed) KillCore(core, true);
}

void TweenSystem::Pass(UpdateType type, float scaledDelta, float unscaledDelta) {
    // By index and up to the count at the start: tweens made during the pass wait for the next one.
    const size_t n = _running.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = _running[i];
        if (core->killed || core->parent != nullptr || core->updateType != type) continue;
        Advance(*core, core->unscaled ? unscaledDelta : scaledDelta);
    }
    // Only here, with no callback running, is memory of ended tweens released.
    if (_needsCompact) Compact();
}

void TweenSystem::Compact() {
    _needsCompact = false;
    // Nested tweens leave the list (their sequence drives and releases them). Ended tweens are
    // released only after the walk, since releasing a sequence frees nested tweens still listed.
    size_t kept = 0;
    for (size_t i = 0; i < _running.size(); ++i) {
        TweenCore* core = _running[i];
        if (core->parent != nullptr) continue;
        if (core->killed) _ended.push_back(core);
        else _running[kept++] = core;
    }
    _running.resize(kept);
    for (TweenCore* core : _ended) Release(*core);
    _ended.clear();
}

void TweenSystem::Release(TweenCore& core) {
    if (auto* sequence = dynamic_cast<SequenceTween*>(&core))
        for (TweenCore* child : sequence->Children()) Release(*child);
    uint32_t slot = core.slot;
    _slots[slot].reset();
    _freeSlots.push_back(slot);
}

void TweenSystem::FixedStep(float fixedDeltaTime) { Pass(UpdateType::Fixed, fixedDeltaTime, fixedDeltaTime); }

void TweenSystem::Update() { Pass(UpdateType::Normal, Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenSystem::LateUpdate() { Pass(UpdateType::Late, Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenSystem::OnSceneUnloading() {
    // Tweens of objects kept across the load live on; every other tween could reach into the scene
    // being destroyed.
    KillWhere(
        [](const TweenCore& core) {
            const GameObject* owner = core.targetOwner.Get();
            return owner == nullptr || !owner->IsPersistent();
        },
        false);
}

} // namespace engine
