/*
 * Counts a wait down frame by frame and calls a stored completion once, when the time runs out or
 * the wait is ended early.
 */
#include "heroes/CharacterRespawnCooldown.h"

#include "engine/core/Time.h"
#include "foundation/utilities/FloatExtensions.h"

void CharacterRespawnCooldown::Setup(float seconds, std::function<void()> onFinished) {
    _cooldown = seconds;
    _timer = seconds;
    _progress = 0.0f;
    _onFinished = std::move(onFinished);
    _running = true;
}

void CharacterRespawnCooldown::Update() {
    if (!_running) return;
    if (_timer > 0.0f) {
        _timer -= engine::Time::DeltaTime();
        // With a 5 second wait and 2 seconds left, 3 seconds have gone by and the progress is 0.6.
        _progress = Zubaris::Utilities::FloatExtensions::Remap(_cooldown - _timer, 0.0f, _cooldown, 0.0f, 1.0f);
    }
    if (_timer <= 0.0f) Complete();
}

void CharacterRespawnCooldown::Complete() {
    if (!_running) return;
    _running = false;
    _progress = 1.0f;
    // The completion may hand this countdown back to its pool: nothing of it is touched afterwards.
    auto onFinished = std::move(_onFinished);
    _onFinished = nullptr;
    if (onFinished) onFinished();
}
