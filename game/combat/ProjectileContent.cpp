#include "combat/ProjectileContent.h"

#include <set>

#include "combat/CombatTypeNames.h"
#include "combat/LinearProjectile.h"
#include "combat/ProjectileManager.h"
#include "engine/content/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"

using engine::ContentLimit;

const ProjectileTemplateSettings* ProjectileContent::Find(ProjectileType type) const {
    for (const ProjectileTemplateSettings& entry : projectiles)
        if (entry.type == type) return &entry;
    return nullptr;
}

bool ProjectileContent::Read(const engine::OrderedJson& json, const std::string& fileName, ProjectileContent& out,
                             std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    ProjectileContent result;
    std::set<ProjectileType> seen;
    for (engine::ContentReader& item : root.Array("projectiles")) {
        ProjectileTemplateSettings entry;
        std::optional<ProjectileType> type = CombatTypeNames::ReadProjectileType(item, "type");
        int projectileClass = item.EnumValue("class", {"linear"});
        entry.projectileClass = static_cast<ProjectileTemplateSettings::Class>(std::max(0, projectileClass));
        entry.collideRadius = item.FloatRequired("collideRadius", ContentLimit::AboveUpTo(0, 10));
        entry.impactEffectDuration = item.Float("impactEffectDuration", 0.0f, ContentLimit::AtLeast(0));
        entry.isHealer = item.Bool("isHealer", false);
        entry.doFall = item.Bool("doFall", false);
        entry.doStickInGround = item.Bool("doStickInGround", false);
        entry.isPierceWeapon = item.Bool("isPierceWeapon", false);
        entry.visualSize = item.Float("visualSize", 0.2f, ContentLimit::AboveUpTo(0, 10));
        entry.color = ContentColorReader::Read(item, "color", engine::Color::White());
        if (item.Has("debuffs")) {
            for (engine::ContentReader& debuffItem : item.Array("debuffs")) {
                ActiveDebuff debuff;
                debuff.effectType = CombatTypeNames::ReadDebuffEffect(debuffItem, "effect").value_or(DebuffEffect::Immobilization);
                debuff.duration = debuffItem.FloatRequired("duration", ContentLimit::Above(0));
                if (debuffItem.Has("visual"))
                    debuff.visualEffect = CombatTypeNames::ReadParticleType(debuffItem, "visual").value_or(ParticleType::None);
                debuffItem.RejectUnknownFields();
                entry.debuffs.push_back(debuff);
            }
        }
        engine::ContentReader pool = item.Child("pool");
        entry.poolSize = pool.IntRequired("size", ContentLimit::Between(1, 1000));
        entry.dynamicPool = pool.Bool("dynamic", true);
        pool.RejectUnknownFields();
        item.RejectUnknownFields();
        if (!type) continue;
        entry.type = *type;
        if (!seen.insert(*type).second) {
            item.AddError("type", "a second entry of " + CombatTypeNames::Name(*type));
            continue;
        }
        result.projectiles.push_back(entry);
    }
    root.RejectUnknownFields();
    // Every kind needs a pool: a weapon or enemy firing a kind without one would never shoot.
    for (std::string_view name : CombatTypeNames::ProjectileTypeNames())
        if (!seen.count(*CombatTypeNames::ParseProjectileType(name)))
            root.AddError("projectiles", "no entry for projectile type " + std::string(name));
    if (!root.Ok()) {
        errors.insert(errors.end(), root.Errors().begin(), root.Errors().end());
        return false;
    }
    out = std::move(result);
    return true;
}

bool ProjectileContent::Load(ProjectileContent& out, const std::string& relativePath) {
    return ContentFile::Load(relativePath, "projectiles", out, &ProjectileContent::Read);
}

engine::Prefab ProjectileContent::MakePrefab(const ProjectileTemplateSettings& settings) {
    return engine::Prefab("Projectile " + CombatTypeNames::Name(settings.type), [settings](engine::GameObject& root) {
        auto& projectile = root.AddComponent<LinearProjectile>();
        projectile.type = settings.type;
        projectile.collideRadius = settings.collideRadius;
        projectile.debuffEffects = settings.debuffs;
        projectile.isHealer = settings.isHealer;
        projectile.doFall = settings.doFall;
        projectile.doStickInGround = settings.doStickInGround;
        projectile.isPierceWeapon = settings.isPierceWeapon;
        engine::GameObject& visual =
            engine::Primitives::Create(engine::PrimitiveType::Sphere, "Visual", settings.color, &root.GetTransform(), true);
        visual.GetTransform().SetLocalScale(engine::Vector3::One() * settings.visualSize);
        projectile.visual.Reset(&visual);
        if (settings.impactEffectDuration > 0.0f) {
            engine::GameObject& impact = engine::GameObject::Create("Impact", &root.GetTransform());
            auto& particles = impact.AddComponent<engine::ParticleSystem>();
            particles.Main().loop = false;
            particles.Main().playOnAwake = false;
            particles.Main().startLifetime = engine::ParticleRange{settings.impactEffectDuration};
            particles.Main().startColor = settings.color;
            particles.SetDuration(settings.impactEffectDuration);
            projectile.impactParticle.Reset(&particles);
        }
    });
}

void ProjectileContent::FillManager(ProjectileManager& manager, engine::Transform* poolsParent) const {
    manager.spawnDatas.clear();
    manager.spawnDatas.reserve(projectiles.size());
    for (const ProjectileTemplateSettings& settings : projectiles) {
        ProjectileSpawnData& data = manager.spawnDatas.emplace_back();
        data.type = settings.type;
        data.pool.prefab = MakePrefab(settings);
        data.pool.maximumInstances = settings.poolSize;
        data.pool.instantiateAllAtInitialize = true;
        data.pool.dynamicSize = settings.dynamicPool;
        engine::GameObject& root =
            engine::GameObject::Create("ProjectilePool " + CombatTypeNames::Name(settings.type), poolsParent);
        data.pool.root.Reset(&root.GetTransform());
    }
}
