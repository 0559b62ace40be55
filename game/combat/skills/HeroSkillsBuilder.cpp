/*
 * Turns skill settings into configured components on a hero, with the small models and effects
 * they show. Build defers activation, adds the controller and calls BuildSkill once per slot;
 * BuildSkill finds the weapon, has MakeByKind create the component and then copies the shared
 * settings according to the component's class. MakeByKind asks PropSkillsBuilder first, then a
 * table of factories keyed by class name, which also fill in class-specific values, and last falls
 * back on a generic class for the kind. The hero must already carry its weapons, since a skill
 * that needs one is dropped without it.
 */
#include "combat/skills/HeroSkillsBuilder.h"

#include <functional>
#include <map>
#include <string>

#include "combat/MeleeWeapon.h"
#include "combat/WeaponController.h"
#include "combat/skills/AerobotAirStrike2.h"
#include "combat/skills/ArcherArrowRain2.h"
#include "combat/skills/AstroShurikenStabAttack1.h"
#include "combat/skills/BeeWomanBeeAttack1.h"
#include "combat/skills/BoomtimeBobMultipleBombs1.h"
#include "combat/skills/BoomtimeBobSpreadMineTraps2.h"
#include "combat/skills/CharacterWeaponDamageSkill.h"
#include "combat/skills/FreezerKaiFreezeArea1.h"
#include "combat/skills/GrannyBuckshotDoubleGun2.h"
#include "combat/skills/HoloKnightSlashWave2.h"
#include "combat/skills/LeoStarwalkerMagneticPush2.h"
#include "combat/skills/MeleeSkill.h"
#include "combat/skills/PassiveSkill.h"
#include "combat/skills/PlacingSkill.h"
#include "combat/skills/PropSkillsBuilder.h"
#include "combat/skills/RocketRonRocketBurst2.h"
#include "combat/skills/SamuRyeMultipleAttack2.h"
#include "combat/skills/ScientistChemicalBomb2.h"
#include "combat/skills/SkillsController.h"
#include "combat/skills/SpaceDocRosieNeedleAttack1.h"
#include "combat/skills/SpaceSoldierFireBurst2.h"
#include "combat/skills/StarFireLaserRifleMastery1.h"
#include "combat/skills/ZezoRazaEpicDash2.h"
#include "combat/skills/ZezoRazaFireBurst1.h"
#include "combat/visuals/AerobotHeadLightHandler.h"
#include "combat/visuals/LeanToVelocityDirection.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "heroes/Character.h"
#include "heroes/LayerTable.h"

namespace {

using Values = const SkillSettings&;

/// A short burst of sparks at a point under `parent` (muzzle flashes, the charge of a slash).
engine::ParticleSystem& Flash(engine::Transform& parent, const char* name, engine::Color color, engine::Vector3 at) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    engine::ParticleMainModule& main = particles.Main();
    // Neither looping nor playing on awake, the effect stays silent until its skill calls Play.
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = engine::ParticleRange{0.15f, 0.3f};
    main.startSpeed = engine::ParticleRange{2.0f, 4.0f};
    main.startSize = engine::ParticleRange{0.1f, 0.2f};
    main.startColor = color;
    particles.SetDuration(0.15f);
    // With a zero rate the burst below is the only source of particles. The arrow area and the
    // slash charge raise the rate afterwards to get a steady flow.
    particles.Emission().rateOverTime = 0.0f;
    particles.Emission().bursts = {engine::ParticleBurst{0.0f, 12, 1, 0.01f, 1.0f}};
    particles.Shape().shapeType = engine::ParticleShapeType::Sphere;
    particles.Shape().radius = 0.1f;
    // The reference lets a caller reshape the effect after the defaults are set, as the arrow rain
    // and the slash wave do.
    return particles;
}

/// A small plain model under `parent`, hidden until its skill shows it.
engine::GameObject& Prop(engine::Transform& parent, const char* name, engine::PrimitiveType shape, engine::Color color,
                         engine::Vector3 at, engine::Vector3 scale) {
    engine::GameObject& prop = engine::Primitives::Create(shape, name, color, &parent, true);
    // Position and scale are local to the parent, so a prop placed at the settings' spawn point
    // follows the hero.
    prop.GetTransform().SetLocalPosition(at);
    prop.GetTransform().SetLocalScale(scale);
    prop.SetActive(false);
    return prop;
}

// The cast drops the fraction, so a setting of 4.7 gives 4.
int IntValue(Values s, const char* key) { return static_cast<int>(s.Value(key)); }

using Factory = std::function<CharacterSkill&(engine::GameObject& hero, Values s)>;

// Makes the factory for a class that reads no values of its own; BuildSkill still fills in the
// shared fields afterwards.
template <class T>
Factory Plain() {
    // The written return type matters: a lambda without it would deduce a return by value, not a
    // reference to the component that sits on the hero.
    return [](engine::GameObject& hero, Values) -> CharacterSkill& { return hero.AddComponent<T>(); };
}

// The table is built on the first call and kept for the whole run. Its lambdas capture nothing and
// get hero and settings as arguments, so one table serves every hero. A key has to equal the name
// in the skill's info exactly; otherwise the lookup misses and MakeByKind goes on to the generic
// classes.
const std::map<std::string, Factory>& Factories() {
    static const std::map<std::string, Factory> factories{
        {"AerobotAirStrike2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<AerobotAirStrike2>();
             skill.rocketCount = IntValue(s, "rocketCount");
             skill.airStrikeStartPosition = {s.Value("airStrikeStartX"), s.Value("airStrikeStartY"), s.Value("airStrikeStartZ")};
             skill.randomPosMultiplier = s.Value("randomPosMultiplier");
             skill.waitForAirStrikeAfterTurnedOnHeadLightsDuration = s.Value("waitForAirStrikeAfterTurnedOnHeadLightsDuration");
             skill.waitDurationBetweenRockets = s.Value("waitDurationBetweenRockets");
             skill.randomTargetPosMultiplier = s.Value("randomTargetPosMultiplier");
             // Two head lights that pulse while the strike is called in.
             engine::GameObject& lights = engine::GameObject::Create("HeadLights", &hero.GetTransform());
             lights.GetTransform().SetLocalPosition({0.0f, 1.75f, 0.38f});
             // The lamps sit at x -0.14 and 0.14 under the shared HeadLights object, 0.28 apart,
             // so moving that object moves the pair.
             for (float side : {-0.14f, 0.14f}) {
                 engine::GameObject& lamp = engine::Primitives::Create(engine::PrimitiveType::Sphere, "HeadLight",
                                                                       engine::Color(0.55f, 0.9f, 1.0f), &lights.GetTransform(), true);
                 lamp.GetTransform().SetLocalPosition({side, 0.0f, 0.0f});
                 lamp.GetTransform().SetLocalScale(engine::Vector3::One() * 0.13f);
             }
             auto& handler = lights.AddComponent<AerobotHeadLightHandler>();
             // Each lamp shares the first one's material, so both pulse together.
             if (auto* first = lights.GetComponentInChildren<engine::Renderer>(true))
                 for (engine::Renderer* lamp : lights.GetComponentsInChildren<engine::Renderer>(true))
                     lamp->SetSharedMaterial(first->GetMaterial());
             // The skill gets the handler on the parent object, not the single lamps.
             skill.headLights.Reset(&handler);
             // The flying body leans into its flight.
             if (engine::Transform* model = hero.GetTransform().Find("Model")) {
                 // The lean is optional: a hero without a child named Model still gets a complete
                 // air strike skill.
                 auto& lean = model->GetGameObject().AddComponent<LeanToVelocityDirection>();
                 lean.navMeshAgent.Reset(hero.GetComponent<engine::NavMeshAgent>());
                 lean.startPositionOffset = model->LocalPosition();
                 // Both offsets start from the model's present local position, so an offset built
                 // into the model is kept. A model at height 0.1 has 0.1 as its start offset and
                 // 0.3 as its flying one.
                 lean.flyPositionOffset = model->LocalPosition() + engine::Vector3{0.0f, 0.2f, 0.0f};
                 lean.flyLeanAmount = 15.0f;
             }
             return skill;
         }},
        {"ArcherArrowRain2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<ArcherArrowRain2>();
             skill.radius = s.Value("radius");
             skill.height = s.Value("height");
             skill.upgradedRadius = s.Value("upgradedRadius");
             engine::GameObject& root = engine::GameObject::Create("ArrowRain", &hero.GetTransform());
             // The arrows are made once, here, and handed to the skill as a fixed set. A count of
             // zero or less leaves the list empty.
             for (int i = 0; i < IntValue(s, "arrowCount"); ++i) {
                 // Each arrow starts hidden at the root's origin and is longest along z, 0.9
                 // against 0.06 for its thickness.
                 engine::GameObject& arrow = Prop(root.GetTransform(), "Arrow", engine::PrimitiveType::Box,
                                                  engine::Color(0.6f, 1.0f, 0.7f), {}, {0.06f, 0.06f, 0.9f});
                 skill.arrows.emplace_back(&arrow.GetTransform());
             }
             // Starts as an ordinary spark flash and is then turned into a flat area effect: a
             // circle in place of the sphere, slower particles and a longer run.
             engine::ParticleSystem& area = Flash(root.GetTransform(), "ArrowArea", engine::Color(0.6f, 1.0f, 0.7f), {});
             area.Shape().shapeType = engine::ParticleShapeType::Circle;
             // The circle is 1 wide in radius whatever the skill's radius and upgradedRadius say.
             area.Shape().radius = 1.0f;
             area.Main().startSpeed = engine::ParticleRange{0.2f, 0.5f};
             area.SetDuration(0.7f);
             // At 40 per second over the 0.7 s duration this adds about 28 particles to the burst
             // that Flash set up.
             area.Emission().rateOverTime = 40.0f;
             skill.arrowAreaParticle.Reset(&area);
             return skill;
         }},
        {"AstroShurikenStabAttack1",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<AstroShurikenStabAttack1>();
             skill.stabCount = IntValue(s, "stabCount");
             skill.upgradeStabCount = IntValue(s, "upgradeStabCount");
             skill.stabDegrees = s.Value("stabDegrees");
             skill.test = s.Value("test");
             return skill;
         }},
        {"BeeWomanBeeAttack1",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<BeeWomanBeeAttack1>();
             skill.upgradeDamageIncrease = s.Value("upgradeDamageIncrease");
             return skill;
         }},
        {"BoomtimeBobMultipleBombs1",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<BoomtimeBobMultipleBombs1>();
             // BuildSkill creates the spawn point object only after the factory returns, so the
             // flash takes the same local position straight from the settings.
             skill.muzzleSkill.Reset(&Flash(hero.GetTransform(), "BombMuzzle", engine::Color(1.0f, 0.7f, 0.3f), s.spawnPoint));
             return skill;
         }},
        {"BoomtimeBobSpreadMineTraps2", Plain<BoomtimeBobSpreadMineTraps2>()},
        {"GrannyBuckshotDoubleGun2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<GrannyBuckshotDoubleGun2>();
             skill.baseShotCount = IntValue(s, "baseShotCount");
             skill.upgradeShotCount = IntValue(s, "upgradeShotCount");
             // Mirrors the first gun's spawn point to the other side and moves it 0.35 further: x
             // 0.2 becomes -0.55, and x 0 becomes -0.35. Height and depth stay equal, so both guns
             // fire from the same level.
             engine::Vector3 second{-s.spawnPoint.x - 0.35f, s.spawnPoint.y, s.spawnPoint.z};
             // The gun's box is centred 0.3 behind the point its shots leave from.
             skill.secondGunVisual.Reset(&Prop(hero.GetTransform(), "SecondGun", engine::PrimitiveType::Box,
                                               engine::Color(0.55f, 0.45f, 0.35f), second - engine::Vector3{0, 0, 0.3f},
                                               {0.12f, 0.12f, 0.5f}));
             // The point hangs under the hero, not under the gun model, so the model's scale and
             // its hidden state do not touch it.
             engine::GameObject& point = engine::GameObject::Create("SecondGunPoint", &hero.GetTransform());
             point.GetTransform().SetLocalPosition(second);
             skill.secondGunProjectilePoint.Reset(&point.GetTransform());
             skill.muzzleFirst.Reset(&Flash(hero.GetTransform(), "MuzzleFirst", engine::Color(1.0f, 0.9f, 0.5f), s.spawnPoint));
             skill.muzzleSecond.Reset(&Flash(hero.GetTransform(), "MuzzleSecond", engine::Color(1.0f, 0.9f, 0.5f), second));
             return skill;
         }},
        {"HoloKnightSlashWave2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<HoloKnightSlashWave2>();
             skill.waveIncreaseValue = s.Value("waveIncreaseValue");
             skill.trailRenderer.Reset(&Prop(hero.GetTransform(), "SwordTrail", engine::PrimitiveType::Box,
                                             engine::Color(0.4f, 1.0f, 0.95f), {0.3f, 1.1f, 0.6f}, {0.05f, 0.05f, 1.0f}));
             engine::ParticleSystem& charge = Flash(hero.GetTransform(), "SkillCharge", engine::Color(0.4f, 1.0f, 0.95f), s.spawnPoint);
             // Unlike the muzzle flashes, the charge loops, so it runs until the skill stops it
             // when the wave is released.
             charge.Main().loop = true;
             charge.Emission().rateOverTime = 30.0f;
             skill.skillCharge.Reset(&charge);
             return skill;
         }},
        {"ZezoRazaEpicDash2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<ZezoRazaEpicDash2>();
             skill.randomTargetPosMultiplier = s.Value("randomTargetPosMultiplier");
             skill.upgradeCollideRadius = s.Value("upgradeCollideRadius");
             skill.dashHeight = s.Value("dashHeight");
             skill.dashDuration = s.Value("dashDuration");
             return skill;
         }},
        {"ZezoRazaFireBurst1",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<ZezoRazaFireBurst1>();
             skill.rocketCount = IntValue(s, "rocketCount");
             skill.upgradeRocketCount = IntValue(s, "upgradeRocketCount");
             skill.randomStartPositionMultiplier = s.Value("randomStartPositionMultiplier");
             skill.waitDurationBetweenRockets = s.Value("waitDurationBetweenRockets");
             skill.randomTargetPosMultiplier = s.Value("randomTargetPosMultiplier");
             return skill;
         }},
        {"LeoStarwalkerMagneticPush2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<LeoStarwalkerMagneticPush2>();
             skill.upgradeDamageIncreaseRatio = s.Value("upgradeDamageIncreaseRatio");
             return skill;
         }},
        {"RocketRonRocketBurst2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<RocketRonRocketBurst2>();
             skill.rocketCount = IntValue(s, "rocketCount");
             skill.upgradeRocketCount = IntValue(s, "upgradeRocketCount");
             skill.muzzleSkill.Reset(&Flash(hero.GetTransform(), "RocketMuzzle", engine::Color(1.0f, 0.6f, 0.2f), s.spawnPoint));
             return skill;
         }},
        {"ScientistChemicalBomb2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<ScientistChemicalBomb2>();
             skill.rangeIncreaseRatio = s.Value("rangeIncreaseRatio");
             // The model sits at the projectile spawn point, so the bomb in the hand and the
             // thrown one share a starting place.
             skill.chemicalBombModel.Reset(&Prop(hero.GetTransform(), "BombInHand", engine::PrimitiveType::Sphere,
                                                 engine::Color(0.25f, 0.75f, 0.25f), s.spawnPoint, engine::Vector3::One() * 0.3f));
             return skill;
         }},
        {"SpaceDocRosieNeedleAttack1",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<SpaceDocRosieNeedleAttack1>();
             skill.upgradedFrequency = s.Value("upgradedFrequency");
             skill.visualToShow.Reset(&Prop(hero.GetTransform(), "Needle", engine::PrimitiveType::Box,
                                            engine::Color(0.5f, 1.0f, 0.6f), s.spawnPoint, {0.04f, 0.04f, 0.35f}));
             return skill;
         }},
        {"SpaceSoldierFireBurst2", Plain<SpaceSoldierFireBurst2>()},
        {"StarFireLaserRifleMastery1",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<StarFireLaserRifleMastery1>();
             skill.upgradeDamageIncreaseRatio = s.Value("upgradeDamageIncreaseRatio");
             skill.muzzle.Reset(&Flash(hero.GetTransform(), "RifleMuzzle", engine::Color(0.4f, 0.6f, 1.0f), s.spawnPoint));
             return skill;
         }},
        {"FreezerKaiFreezeArea1",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<FreezerKaiFreezeArea1>();
             skill.baseFreezeDur = s.Value("baseFreezeDur");
             skill.upgradeFreezeDur = s.Value("upgradeFreezeDur");
             return skill;
         }},
        {"SamuRyeMultipleAttack2",
         [](engine::GameObject& hero, Values s) -> CharacterSkill& {
             auto& skill = hero.AddComponent<SamuRyeMultipleAttack2>();
             skill.projectileIncreaseCount = IntValue(s, "projectileIncreaseCount");
             return skill;
         }},
    };
    return factories;
}

CharacterSkill* MakeByKind(engine::GameObject& hero, const SkillSettings& s, Weapon* weapon,
                           const HeroWeaponsSettings* heroWeapons) {
    const char* name = s.info->name;
    if (CharacterSkill* withProps = PropSkillsBuilder::Build(hero, s, weapon, heroWeapons)) return withProps;
    auto it = Factories().find(name);
    // The factory returns a reference to the component on the hero, so its address stays good
    // after this call.
    if (it != Factories().end()) return &it->second(hero, s);
    switch (s.info->kind) {
    // The generic classes receive the name from the info, since one class stands in for many
    // skills.
    case SkillKind::Melee: return &hero.AddComponent<NamedMeleeSkill>(name);
    case SkillKind::Placing: return &hero.AddComponent<NamedPlacingSkill>(name);
    case SkillKind::Passive: return &hero.AddComponent<NamedPassiveSkill>(name);
    case SkillKind::WeaponDamage: return &hero.AddComponent<NamedWeaponDamageSkill>(name);
    case SkillKind::Plain: return &hero.AddComponent<NamedSkill>(name);
    // Projectile kinds have no generic class. One that neither PropSkillsBuilder nor the table
    // knows ends in the error below.
    case SkillKind::Projectile:
    case SkillKind::MultipleProjectile: break;
    }
    engine::Log::Error(std::string("HeroSkillsBuilder: no class for skill ") + name);
    return nullptr;
}

// A weapon named in the settings is looked up, and without a name the default one is taken. The
// result can be null, for one when the hero has no WeaponController; BuildSkill decides whether
// that matters for the kind.
Weapon* SkillWeapon(Character& hero, const SkillSettings& s) {
    auto* weapons = hero.GetComponent<WeaponController>();
    if (weapons == nullptr) return nullptr;
    return s.weapon ? weapons->FindWeapon(*s.weapon) : weapons->GetDefaultWeapon();
}

} // namespace

CharacterSkill* HeroSkillsBuilder::BuildSkill(Character& hero, const SkillSettings& s, const HeroWeaponsSettings* heroWeapons) {
    // This return is silent, unlike the later ones: without an info there is no skill name to put
    // in a message.
    if (s.info == nullptr) return nullptr;
    const std::string heroName = hero.GetGameObject().Name();
    Weapon* weapon = SkillWeapon(hero, s);
    // These four kinds need a weapon. Passive, weapon damage and plain skills go on even when the
    // lookup gave null.
    const bool active = s.info->kind == SkillKind::Projectile || s.info->kind == SkillKind::MultipleProjectile ||
                        s.info->kind == SkillKind::Melee || s.info->kind == SkillKind::Placing;
    if (active && weapon == nullptr) {
        engine::Log::Error("HeroSkillsBuilder: " + heroName + " has no weapon for " + s.info->name + "; it is left out");
        return nullptr;
    }
    // For the Melee kind this check is what permits the static_cast to MeleeWeapon further down. A
    // gun as default weapon, for instance, makes the skill drop out here.
    if (s.info->kind == SkillKind::Melee && dynamic_cast<MeleeWeapon*>(weapon) == nullptr) {
        engine::Log::Error("HeroSkillsBuilder: " + std::string(s.info->name) + " needs a melee weapon; it is left out");
        return nullptr;
    }
    engine::GameObject& object = hero.GetGameObject();
    // The weapon checks come before this call because it adds the component: a skill refused above
    // leaves nothing behind on the hero.
    CharacterSkill* skill = MakeByKind(object, s, weapon, heroWeapons);
    if (skill == nullptr) return nullptr;
    skill->skillName = s.name;
    skill->skillDescription = s.description;
    skill->upgradeDescription = s.upgradeDescription;
    skill->skillIcon = s.icon;
    // From here on the component's class decides which settings are copied, not the kind in the
    // info, so factory-made and generic skills share the same path.
    if (auto* activeSkill = dynamic_cast<ActiveSkill*>(skill)) {
        activeSkill->baseValue = s.baseValue;
        activeSkill->damagePerLevel = s.damagePerLevel;
        activeSkill->skillTrigger = Zubaris::Utilities::AnimationParameterHashPair(s.trigger);
        // Replaces the whole ticker, so anything set on the old one earlier is lost; the cooldown
        // from the settings has to be applied here, before the skill is in use.
        activeSkill->ticker = Ticker(s.cooldown);
        activeSkill->useParticle = s.useParticle;
        activeSkill->useSound = s.useSound;
    }
    // An unknown layer name is reported through the callback and the build carries on with the
    // mask it gets back. This runs for all classes, so a wrong name is logged even where the mask
    // is not used.
    std::uint32_t layers = LayerTable::Mask(s.targetLayers, [&](const std::string& layer) {
        engine::Log::Error("skills.json: " + std::string(s.info->name) + ": \"" + layer + "\" is not in the layer table");
    });
    // Kept as a lambda so that the object is created only in the two projectile branches; other
    // skills get no spare point under the hero.
    auto spawnPoint = [&]() {
        engine::GameObject& point = engine::GameObject::Create(std::string("SkillPoint ") + s.info->name, &object.GetTransform());
        point.GetTransform().SetLocalPosition(s.spawnPoint);
        return &point.GetTransform();
    };
    // The branches exclude each other and the first match wins, so a class that fitted two of them
    // would be configured by the earlier one alone.
    if (auto* projectileSkill = dynamic_cast<ProjectileSkill*>(skill)) {
        projectileSkill->projectileSpawnPoint.Reset(spawnPoint());
        projectileSkill->skillProjectileType = s.projectile;
        projectileSkill->targetLayers = layers;
        projectileSkill->projectileSpeed = s.projectileSpeed;
        // This is only the starting value for some classes: GrannyBuckshotDoubleGun2 sets its own
        // count when it is unlocked or upgraded.
        projectileSkill->SetAnimRepeatCount(s.playCount);
        projectileSkill->SetWeapon(weapon);
    } else if (auto* fan = dynamic_cast<MultipleProjectileSkill*>(skill)) {
        fan->projectileSpawnPoint.Reset(spawnPoint());
        fan->skillProjectileType = s.projectile;
        fan->targetLayers = layers;
        fan->projectileSpeed = s.projectileSpeed;
        // The fan takes a projectile count and a travel distance from the settings, where the
        // branch above takes a play count.
        fan->projectileCount = s.projectileCount;
        fan->projectileTravelDistance = s.travelDistance;
        fan->SetWeapon(weapon);
    } else if (auto* melee = dynamic_cast<MeleeSkill*>(skill)) {
        melee->animationPlayCount = s.playCount;
        melee->SetWeapon(static_cast<MeleeWeapon*>(weapon));
    } else if (auto* placing = dynamic_cast<PlacingSkill*>(skill)) {
        placing->SetWeapon(weapon);
    } else if (auto* passive = dynamic_cast<PassiveSkill*>(skill)) {
        passive->baseValue = s.baseValue;
        passive->upgradeValue = s.upgradeValue;
    } else if (auto* damage = dynamic_cast<CharacterWeaponDamageSkill*>(skill)) {
        damage->isMultiply = s.isMultiply;
        damage->upgradeDamageValue = s.upgradeDamageValue;
    }
    // A class that matches no branch is still valid and returns with just the common fields set.
    return skill;
}

// Returns the controller already on the hero, or builds a new one with both slots filled from the
// settings.
SkillsController* HeroSkillsBuilder::Build(Character& hero, const HeroSkillsSettings& settings,
                                           const HeroWeaponsSettings* heroWeapons) {
    // An existing controller is returned untouched, and the settings passed in are then ignored,
    // so a second call cannot add the skills twice.
    if (auto* existing = hero.GetComponent<SkillsController>()) return existing;
    engine::Runtime& runtime = engine::Runtime::Current();
    // Both skills exist, configured, before either is created (a skill hides its props when created).
    runtime.BeginDeferredActivation();
    auto& controller = hero.GetGameObject().AddComponent<SkillsController>();
    // BuildSkill may return null, which leaves this slot empty; the other skill and the controller
    // are still set up.
    controller.skill1.Reset(BuildSkill(hero, settings.skill1, heroWeapons));
    controller.skill2.Reset(BuildSkill(hero, settings.skill2, heroWeapons));
    // Closes the deferral opened above. No return may be put between the two calls, or activation
    // would stay deferred. GrannyBuckshotDoubleGun2 shows why the wait matters: its OnCreate hides
    // secondGunVisual, a handle its factory fills only after AddComponent.
    runtime.EndDeferredActivation();
    hero.skillsController.Reset(&controller);
    return &controller;
}
