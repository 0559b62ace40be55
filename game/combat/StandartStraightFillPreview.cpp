/*
 * Shows a strip's progress by tweening the filler's z scale up to the background's, then hides the
 * whole object when the tween completes.
 */
#include "combat/StandartStraightFillPreview.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

void SetZScale(engine::GameObject* object, float z) {
    if (object == nullptr) return;
    engine::Transform& transform = object->GetTransform();
    engine::Vector3 scale = transform.LocalScale();
    transform.SetLocalScale({scale.x, scale.y, z});
}

} // namespace

void StandartStraightFillPreview::Setup(float duration, float height) {
    SetZScale(background.Get(), height);
    SetZScale(filler.Get(), 0.0f);
    if (duration <= 0.0f) return;
    engine::GameObject* fill = filler.Get();
    if (fill == nullptr) return;
    engine::Transform& fillTransform = fill->GetTransform();
    // A fill left over from an earlier call would fight over the scale and hide the new strip on
    // completing.
    engine::Tweens::Kill(&fillTransform);
    engine::Handle<StandartStraightFillPreview> self(this);
    // Linear easing keeps length proportional to time: with height 6 and duration 1.5, the filler
    // is 2 long after 0.5 s.
    engine::Tweens::ScaleZ(fillTransform, height, duration).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (StandartStraightFillPreview* preview = self.Get()) preview->ResetAndDespawn();
    });
    GetGameObject().SetActive(true);
}

void StandartStraightFillPreview::ResetAndDespawn() {
    if (engine::GameObject* fill = filler.Get()) engine::Tweens::Kill(&fill->GetTransform());
    SetZScale(filler.Get(), 0.0f);
    GetGameObject().SetActive(false);
}
