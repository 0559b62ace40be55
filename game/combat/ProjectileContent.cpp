/*
 * Turns a JSON table of projectile kinds into pool descriptions for the manager. Read checks the
 * entries, gathers errors and hands the table over only when there are none; FillManager then
 * writes one description per entry, each with a prefab from MakePrefab. That prefab's builder adds
 * the component for the entry's class with its visuals, then the shared values and the impact
 * effect. A new class needs a case both where its fields are read and where its component is
 * added, or it ends up as a plain linear projectile.
 */
#include "combat/ProjectileContent.h"

#include <set>

#include "combat/CombatTypeNames.h"
#include "combat/ChemicalBombProjectile.h"
#include "combat/ComeBackProjectile.h"
#include "combat/CurvedProjectile.h"
#include "combat/DirectedProjectile.h"
#include "combat/EpicDashProjectile.h"
#include "combat/FlameProjectile.h"
#include "combat/visuals/NinjaStarTweenHandler.h"
#include "combat/LinearProjectile.h"
#include "combat/MagneticPushProjectile.h"
#include "combat/MineProjectile.h"
#include "combat/MultipleProjectile.h"
#include "combat/RandomMultipleProjectile.h"
#include "combat/ProjectileManager.h"
#include "engine/content/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"

using engine::ContentLimit;
using Class = ProjectileTemplateSettings::Class;

namespace {

// The fields of the flight kinds; each is read (and allowed) only for the kinds that use it, so a field on the
// wrong kind is reported as unknown.
void ReadClassFields(engine::ContentReader& item, ProjectileTemplateSettings& entry) {
    switch (entry.projectileClass) {
    case Class::MagneticPush:
        entry.pushForce = item.Float("pushForce", 3.0f, ContentLimit::Between(0, 20));
        entry.pushDuration = item.Float("pushDuration", 0.5f, ContentLimit::Between(0, 10));
        break;
    case Class::Flame: entry.maxCollideRadius = item.FloatRequired("maxCollideRadius", ContentLimit::AboveUpTo(0, 20)); break;
    // The legs' time divides by it.
    case Class::ComeBack: entry.testDuration = item.IntRequired("testDuration", ContentLimit::Between(1, 1000)); break;
    case Class::Curved:
    case Class::ChemicalBomb:
        // A widened chemical bomb scales by the ratio to this radius.
        entry.damageRadius = item.FloatRequired("damageRadius", ContentLimit::AboveUpTo(0, 20));
        break;
    case Class::Directed:
        entry.impactRadius = item.FloatRequired("impactRadius", ContentLimit::AboveUpTo(0, 20));
        entry.offsetRadius = item.Float("offsetRadius", 1.0f, ContentLimit::Between(0, 10));
        entry.doStartWithStraightLine = item.Bool("doStartWithStraightLine", false);
        break;
    case Class::EpicDash: entry.hitRadius = item.FloatRequired("hitRadius", ContentLimit::AboveUpTo(0, 20)); break;
    case Class::Multiple:
    case Class::RandomMultiple:
        // Each pellet becomes one child of the spread; its position and rotation are local to the
        // projectile, and a pellet that names neither sits at the centre unrotated.
        for (engine::ContentReader& pellet : item.Array("pellets")) {
            ProjectilePelletSettings settings;
            settings.position = ContentVectorReader::Read(pellet, "position", engine::Vector3::Zero());
            settings.euler = ContentVectorReader::Read(pellet, "euler", engine::Vector3::Zero());
            pellet.RejectUnknownFields();
            entry.pellets.push_back(settings);
        }
        if (entry.pellets.empty()) item.AddError("pellets", "a spread needs at least one pellet");
        if (entry.projectileClass == Class::RandomMultiple)
            entry.buckRandomness = item.Float("buckRandomness", 0.1f, ContentLimit::Between(0, 5));
        break;
    // Linear's flags are read later, in Read, and a mine has no fields of its own, so both cases
    // are empty.
    case Class::Linear:
    case Class::Mine: break;
    }
}

} // namespace

// Searches from the front and returns a pointer into the table, or null for a kind it lacks. The
// pointer goes stale once the table is refilled or grows.
const ProjectileTemplateSettings* ProjectileContent::Find(ProjectileType type) const {
    for (const ProjectileTemplateSettings& entry : projectiles)
        if (entry.type == type) return &entry;
    return nullptr;
}

// Reads on after an error so that one pass reports as many problems as it can. On failure it
// returns false, appends the messages to errors and leaves out as it was; only a table without
// errors replaces it.
bool ProjectileContent::Read(const engine::OrderedJson& json, const std::string& fileName, ProjectileContent& out,
                             std::vector<std::string>& errors) {
    engine::ContentReader root(json, fileName);
    ProjectileContent result;
    std::set<ProjectileType> seen;
    for (engine::ContentReader& item : root.Array("projectiles")) {
        ProjectileTemplateSettings entry;
        // An unreadable type is held as empty for now, so the entry's other fields are still
        // checked before it is dropped.
        std::optional<ProjectileType> type = CombatTypeNames::ReadProjectileType(item, "type");
        int projectileClass = item.EnumValue("class", ProjectileTemplateSettings::ClassNames);
        // A negative value is clamped to 0, so that a class name the reader cannot match still
        // gives a usable class and the entry's checks go on.
        entry.projectileClass = static_cast<ProjectileTemplateSettings::Class>(std::max(0, projectileClass));
        ReadClassFields(item, entry);
        // Above zero because OverrideProjectileRadius divides by this radius to get the new scale:
        // a base of 0.25 widened to 0.5 gives a scale of 2.
        entry.collideRadius = item.FloatRequired("collideRadius", ContentLimit::AboveUpTo(0, 10));
        // Zero, the default, means no impact effect: MakePrefab then leaves the handle empty and
        // StandardImpact releases the projectile at once.
        entry.impactEffectDuration = item.Float("impactEffectDuration", 0.0f, ContentLimit::AtLeast(0));
        if (entry.projectileClass == Class::Linear) {
            entry.isHealer = item.Bool("isHealer", false);
            entry.doFall = item.Bool("doFall", false);
            entry.doStickInGround = item.Bool("doStickInGround", false);
            entry.isPierceWeapon = item.Bool("isPierceWeapon", false);
        }
        entry.visualSize = item.Float("visualSize", 0.2f, ContentLimit::AboveUpTo(0, 10));
        entry.color = ContentColorReader::Read(item, "color", engine::Color::White());
        if (item.Has("debuffs")) {
            for (engine::ContentReader& debuffItem : item.Array("debuffs")) {
                ActiveDebuff debuff;
                // An effect name that gives no value falls back to Immobilization, so the duration
                // and visual are still checked.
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
        // A chemical bomb explodes as its impact effect plays: without one it would never explode.
        if (entry.projectileClass == Class::ChemicalBomb && entry.impactEffectDuration <= 0.0f)
            item.AddError("impactEffectDuration", "a chemical bomb needs an impact effect (above 0)");
        // Must come after the last read of this entry, because a field counts as known only once
        // it has been asked for.
        item.RejectUnknownFields();
        // A skipped entry does not enter seen, so a misspelt type is also reported below as a kind
        // with no entry.
        if (!type) continue;
        entry.type = *type;
        // insert reports whether the type was new. The first entry of a type is kept and a second
        // one is an error, which makes the whole read fail.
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

namespace {

// Gives an even scale on all three axes; callers that want a flat or long shape overwrite it on
// the returned object.
engine::GameObject& Ball(engine::Transform& parent, const ProjectileTemplateSettings& settings, const char* name,
                         float size) {
    engine::GameObject& ball =
        engine::Primitives::Create(engine::PrimitiveType::Sphere, name, settings.color, &parent, true);
    ball.GetTransform().SetLocalScale(engine::Vector3::One() * size);
    return ball;
}

/// The projectile component of the kind's class, with its class fields; `visual` is the model it hides.
Projectile& AddProjectile(engine::GameObject& root, const ProjectileTemplateSettings& settings) {
    engine::Transform& transform = root.GetTransform();
    // Each case adds one projectile component to the root and hangs its model below it, so hiding
    // the model on impact leaves the root, and the effect under it, active.
    switch (settings.projectileClass) {
    case Class::Linear: {
        auto& projectile = root.AddComponent<LinearProjectile>();
        projectile.isHealer = settings.isHealer;
        projectile.doFall = settings.doFall;
        projectile.doStickInGround = settings.doStickInGround;
        projectile.isPierceWeapon = settings.isPierceWeapon;
        projectile.visual.Reset(&Ball(transform, settings, "Visual", settings.visualSize));
        return projectile;
    }
    case Class::MagneticPush: {
        auto& projectile = root.AddComponent<MagneticPushProjectile>();
        projectile.pushForce = settings.pushForce;
        projectile.pushDuration = settings.pushDuration;
        // Wide and thin: a visualSize of 0.2 gives 0.4 by 0.1 by 0.1.
        Ball(transform, settings, "Visual", settings.visualSize).GetTransform().SetLocalScale(
            {settings.visualSize * 2.0f, settings.visualSize * 0.5f, settings.visualSize * 0.5f});
        return projectile;
    }
    case Class::Flame: {
        // The moving body comes first: the flame finds it as its first child.
        engine::GameObject& body = engine::GameObject::Create("Puff", &transform);
        // The ball hangs under the puff and not the root, so moving the puff carries it along.
        Ball(body.GetTransform(), settings, "Visual", settings.visualSize);
        auto& projectile = root.AddComponent<FlameProjectile>();
        projectile.maxCollideRadius = settings.maxCollideRadius;
        return projectile;
    }
    case Class::ComeBack: {
        auto& projectile = root.AddComponent<ComeBackProjectile>();
        projectile.testDuration = settings.testDuration;
        engine::GameObject& star = Ball(transform, settings, "Visual", settings.visualSize);
        // A flat star: size 0.2 gives 0.32 across and 0.06 high.
        star.GetTransform().SetLocalScale({settings.visualSize * 1.6f, settings.visualSize * 0.3f, settings.visualSize * 1.6f});
        // A thrown star spins and wobbles as it flies.
        star.AddComponent<NinjaStarTweenHandler>();
        projectile.visual.Reset(&star);
        return projectile;
    }
    case Class::Curved:
    case Class::ChemicalBomb: {
        // The two classes share this setup through the CurvedProjectile base, so the reference is
        // to the base while the component added is the exact class.
        CurvedProjectile& projectile = settings.projectileClass == Class::Curved
                                           ? root.AddComponent<CurvedProjectile>()
                                           : root.AddComponent<ChemicalBombProjectile>();
        projectile.damageRadius = settings.damageRadius;
        projectile.visual.Reset(&Ball(transform, settings, "Visual", settings.visualSize));
        return projectile;
    }
    case Class::Directed: {
        auto& projectile = root.AddComponent<DirectedProjectile>();
        projectile.impactRadius = settings.impactRadius;
        projectile.offsetRadius = settings.offsetRadius;
        projectile.doStartWithStraightLine = settings.doStartWithStraightLine;
        engine::GameObject& body =
            engine::Primitives::Create(engine::PrimitiveType::Box, "Visual", settings.color, &transform, true);
        // Stretched along z: size 0.2 gives 0.1 by 0.1 by 0.36, so the way the body points can be
        // seen.
        body.GetTransform().SetLocalScale({settings.visualSize * 0.5f, settings.visualSize * 0.5f, settings.visualSize * 1.8f});
        projectile.visual.Reset(&body);
        return projectile;
    }
    case Class::EpicDash: {
        auto& projectile = root.AddComponent<EpicDashProjectile>();
        projectile.hitRadius = settings.hitRadius;
        projectile.visual.Reset(&Ball(transform, settings, "Visual", settings.visualSize));
        return projectile;
    }
    case Class::Mine: {
        auto& projectile = root.AddComponent<MineProjectile>();
        engine::GameObject& disc = Ball(transform, settings, "Visual", settings.visualSize);
        disc.GetTransform().SetLocalScale({settings.visualSize * 1.4f, settings.visualSize * 0.5f, settings.visualSize * 1.4f});
        projectile.visual.Reset(&disc);
        return projectile;
    }
    case Class::Multiple:
    case Class::RandomMultiple: {
        // Both spreads are set up through the MultipleProjectile base; only the random one takes
        // buckRandomness, so the cast below repeats the test that picked the class.
        MultipleProjectile& projectile = settings.projectileClass == Class::Multiple
                                             ? root.AddComponent<MultipleProjectile>()
                                             : root.AddComponent<RandomMultipleProjectile>();
        if (settings.projectileClass == Class::RandomMultiple)
            static_cast<RandomMultipleProjectile&>(projectile).buckRandomness = settings.buckRandomness;
        for (size_t i = 0; i < settings.pellets.size(); ++i) {
            engine::GameObject& pellet = Ball(transform, settings, "Pellet", settings.visualSize);
            pellet.GetTransform().SetLocalPosition(settings.pellets[i].position);
            pellet.GetTransform().SetLocalRotation(engine::Quaternion::Euler(settings.pellets[i].euler));
            projectile.bucks.emplace_back(&pellet);
        }
        return projectile;
    }
    }
    // Reached only when the class value matches no case; a plain linear projectile then gives the
    // caller something to fill in.
    return root.AddComponent<LinearProjectile>();
}

} // namespace

engine::Prefab ProjectileContent::MakePrefab(const ProjectileTemplateSettings& settings) {
    // The settings are captured by value, so the prefab does not depend on the table it came from,
    // which may change or be destroyed.
    return engine::Prefab("Projectile " + CombatTypeNames::Name(settings.type), [settings](engine::GameObject& root) {
        Projectile& projectile = AddProjectile(root, settings);
        projectile.type = settings.type;
        projectile.collideRadius = settings.collideRadius;
        projectile.debuffEffects = settings.debuffs;
        // Added after the class parts, so a flame's puff stays the first child.
        if (settings.impactEffectDuration > 0.0f) {
            engine::GameObject& impact = engine::GameObject::Create("Impact", &root.GetTransform());
            auto& particles = impact.AddComponent<engine::ParticleSystem>();
            // Neither looping nor starting by itself, the effect stays quiet until the impact
            // plays it.
            particles.Main().loop = false;
            particles.Main().playOnAwake = false;
            particles.Main().startLifetime = engine::ParticleRange{settings.impactEffectDuration};
            particles.Main().startColor = settings.color;
            // StandardImpact waits for this duration before it releases, so 0.4 keeps the object
            // out of its pool for 0.4 seconds after the hit.
            particles.SetDuration(settings.impactEffectDuration);
            projectile.impactParticle.Reset(&particles);
        }
    });
}

// Replaces the descriptions the manager held, in table order. Only settings and a root object per
// kind are written here; nothing is shot or taken from a pool.
void ProjectileContent::FillManager(ProjectileManager& manager, engine::Transform* poolsParent) const {
    manager.spawnDatas.clear();
    // Reserving keeps the vector from reallocating, and moving its prefabs, while it is filled.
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
