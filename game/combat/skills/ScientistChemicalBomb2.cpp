/*
 * Shows a bomb model when the animation starts and, at the use, hides it and spawns a projectile
 * aimed near the target; without a target or a projectile nothing is fired.
 */
#include "combat/skills/ScientistChemicalBomb2.h"

#include "combat/Projectile.h"
#include "combat/ProjectileManager.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"

void ScientistChemicalBomb2::SkillAnimStart() {
    ProjectileSkill::SkillAnimStart();
    if (engine::GameObject* bomb = chemicalBombModel.Get()) bomb->SetActive(true);
}

void ScientistChemicalBomb2::OnSkillUse() {
    if (engine::GameObject* bomb = chemicalBombModel.Get()) bomb->SetActive(false);
    engine::Vector3 target;
    if (!TargetPosition(target)) return;
    ProjectileManager* manager = ProjectileManager::Instance();
    Projectile* projectile = manager != nullptr ? manager->Spawn(skillProjectileType, SpawnPosition(), FacingHeroForward()) : nullptr;
    if (projectile == nullptr) return;
    projectile->Shoot(StandardData());
    if (skillLevel >= 2) projectile->OverrideProjectileRadius(rangeIncreaseRatio);
    // Half a point of the unit circle moves the aim at most 0.5 sideways from the target, while
    // its height is kept.
    engine::Vector2 c = engine::Random::InsideUnitCircle();
    projectile->SetProjectileTarget(target + engine::Vector3{c.x * 0.5f, 0.0f, c.y * 0.5f});
}
