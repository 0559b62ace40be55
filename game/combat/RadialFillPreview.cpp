/*
 * Drives a ground telegraph purely by scale: its own scale sets the size, while the filler's grows
 * from zero to one. Both Initialize forms show the object, set its size and hand over to
 * StartFill, whose tween hides it again through ResetAndDespawn.
 */
#include "combat/RadialFillPreview.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void RadialFillPreview::OnEnable() {
    GetTransform().SetLocalScale(engine::Vector3::Zero());
    if (engine::GameObject* fill = filler.Get()) fill->GetTransform().SetLocalScale(engine::Vector3::Zero());
}

void RadialFillPreview::Initialize(float duration, float radius, bool isSpeedBased) {
    // Shown first: showing empties the telegraph, so the size is set after it (else it would stay invisible).
    GetGameObject().SetActive(true);
    GetTransform().SetLocalScale(engine::Vector3::One() * radius);
    StartFill(duration, isSpeedBased);
}

void RadialFillPreview::Initialize(float duration, bool isSpeedBased) {
    // Read before SetActive, because showing a hidden telegraph runs OnEnable, which zeroes the
    // scale. ResetAndDespawn leaves this scale alone, so the size of the last use is still there
    // to be read.
    const engine::Vector3 size = GetTransform().LocalScale();
    GetGameObject().SetActive(true);
    GetTransform().SetLocalScale(size);
    StartFill(duration, isSpeedBased);
}

void RadialFillPreview::StartFill(float duration, bool isSpeedBased) {
    engine::GameObject* fill = filler.Get();
    if (fill == nullptr) return;
    engine::Transform& fillTransform = fill->GetTransform();
    // Without this, a fill still running from an earlier call could finish and hide the telegraph
    // partway through the new one.
    engine::Tweens::Kill(&fillTransform);
    fillTransform.SetLocalScale(engine::Vector3::Zero());
    // The tween may outlast this component, so its callback goes through a handle instead of a raw
    // pointer.
    engine::Handle<RadialFillPreview> self(this);
    engine::Tweens::Scale(fillTransform, engine::Vector3::One(), duration)
        .SetEase(engine::Ease::Linear)
        .SetSpeedBased(isSpeedBased)
        .OnComplete([self] {
            if (RadialFillPreview* preview = self.Get()) preview->ResetAndDespawn();
        });
}

void RadialFillPreview::ResetAndDespawn() {
    if (engine::GameObject* fill = filler.Get()) {
        engine::Tweens::Kill(&fill->GetTransform());
        fill->GetTransform().SetLocalScale(engine::Vector3::Zero());
    }
    GetGameObject().SetActive(false);
}
