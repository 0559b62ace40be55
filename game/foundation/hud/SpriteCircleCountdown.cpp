/*
 * Drives a material's arc angle from a progress value, with the property id looked up once in the
 * constructor.
 */
#include "foundation/hud/SpriteCircleCountdown.h"

#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

SpriteCircleCountdown::SpriteCircleCountdown() : _progressShaderId(engine::Shader::PropertyToID("_Arc2")) {}

void SpriteCircleCountdown::SetProgress(float norm) {
    engine::SpriteRenderer* sprite = progressSprite.Get();
    if (sprite == nullptr) return;
    engine::MaterialPtr material = sprite->GetMaterial();
    // A progress of 0.25 gives 270; anything below 0 gives 360 and anything above 1 gives 0.
    if (material) material->SetFloat(_progressShaderId, 360.0f - engine::Mathf::Clamp01(norm) * 360.0f);
}
