/*
 * Fires one reused cloud object, and does nothing without a cloud, a target or the skill state.
 * Below level 2 the area factor is 1.
 */
#include "combat/skills/BigBubblePikeBomb2.h"

#include "combat/skills/props/ToxicGasCloud.h"
#include "engine/core/GameObject.h"

void BigBubblePikeBomb2::OnSkillUsed() {
    ToxicGasCloud* cloud = toxicGasCloud.Get();
    engine::Vector3 target;
    if (cloud == nullptr || !StateIsUsingSkill() || !TargetPosition(target)) return;
    OwnProp(cloud->GetGameObject());
    cloud->Fire(target, projectileSpawnPoint.Get(), CurrentValue(), skillLevel >= 2 ? areaIncreaseOnUpgrade : 1.0f);
}
