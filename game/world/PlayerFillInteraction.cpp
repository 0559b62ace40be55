/*
 * Moves a progress value between 0 and 1 each frame, in the direction set by the area's enter and
 * exit events, and draws it on the ring. Subscriptions last from enable to disable.
 */
#include "world/PlayerFillInteraction.h"

#include "engine/core/Time.h"
#include "engine/render/Shader.h"
#include "world/PlayerInteractionArea.h"

void PlayerFillInteraction::OnEnable() {
    if (_fillShaderProperty < 0) _fillShaderProperty = engine::Shader::PropertyToID(FillProperty);
    PlayerInteractionArea* area = interactionArea.Get();
    if (area == nullptr) return;
    area->OnCharacterEnterEvent.Subscribe(*this, [this](Character&) { _filling = true; });
    area->OnCharacterExitEvent.Subscribe(*this, [this](Character&) { _filling = false; });
    // Remembers the area actually subscribed to, so that OnDisable unsubscribes from it even if
    // interactionArea has been changed meanwhile.
    _listeningTo.Reset(area);
}

void PlayerFillInteraction::OnDisable() {
    if (PlayerInteractionArea* area = _listeningTo.Get()) {
        area->OnCharacterEnterEvent.UnsubscribeOwner(this);
        area->OnCharacterExitEvent.UnsubscribeOwner(this);
    }
    _listeningTo.Reset();
    _filling = false;
    ClearFill();
}

void PlayerFillInteraction::ClearFill() {
    // Raises no event; if a hero is still inside, filling starts again from 0 on the next update.
    _lerpT = 0.0f;
    ShowProgress();
}

void PlayerFillInteraction::Update() {
    // Towards full while filling, towards empty otherwise; nothing once there.
    const bool rising = _filling;
    if (rising ? _lerpT >= 1.0f : _lerpT <= 0.0f) return;
    const float time = rising ? fillTime : unloadTime;
    // With a fillTime of 1 s, a 0.02 s frame adds 0.02, so filling takes about 50 frames. A time
    // of 0 jumps to the end in one step.
    const float step = time > 0.0f ? engine::Time::DeltaTime() / time : 1.0f;
    _lerpT += rising ? step : -step;
    const bool reached = rising ? _lerpT >= 1.0f : _lerpT <= 0.0f;
    if (reached) _lerpT = rising ? 1.0f : 0.0f;
    ShowProgress();
    // Raised after clamping, so listeners read exactly 0 or 1; the early return above keeps it
    // from repeating on later frames.
    if (reached) (rising ? OnFillCompleted : OnUnfillCompleted).Raise();
}

void PlayerFillInteraction::ShowProgress() {
    engine::SpriteRenderer* ring = fill.Get();
    if (ring == nullptr) return;
    // ClearFill can get here before the first enable, so the id is looked up here as well.
    if (_fillShaderProperty < 0) _fillShaderProperty = engine::Shader::PropertyToID(FillProperty);
    ring->GetMaterial()->SetFloat(_fillShaderProperty, 360.0f * (1.0f - _lerpT));
}
