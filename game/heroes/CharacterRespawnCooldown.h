#pragma once
// The countdown over a dead hero (pooled). When it runs out it calls its completion once: the roster sets
// that to healing the hero to full, which resurrects it.
#include <functional>

#include "engine/core/Component.h"
#include "foundation/PoolObject.h"

class CharacterRespawnCooldown : public engine::Component, public PoolObject {
public:
    // These start at place 0 and free.
    CharacterRespawnCooldown() : PoolObject(0, true) {}
    /// Starts a wait of `seconds`. A wait of 0 or less completes on its first update.
    void Setup(float seconds, std::function<void()> onFinished);
    /// Calls the completion at once (if it has not run yet).
    void Finish() { Complete(); }
    void ForceFinish() { Complete(); }

    float Cooldown() const { return _cooldown; }
    float TimeLeft() const { return _timer; }
    /// 0..1 of the wait gone by (what the circular countdown widget shows).
    float Progress() const { return _progress; }
    bool IsRunning() const { return _running; }

    void OnPoolSpawn() override {}
    void OnPoolRelease() override {}

protected:
    void Update() override;

private:
    void Complete();

    float _cooldown = 0.0f;
    float _timer = 0.0f;
    float _progress = 0.0f;
    std::function<void()> _onFinished;
    bool _running = false;
};
