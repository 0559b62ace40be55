/*
 * Builds a skill component on a hero by looking up its class name in a table of factories and
 * running the one that matches. A factory adds the component, copies numbers from the settings
 * into it and, where the skill needs objects in the scene, makes them under the hero with the
 * small helpers at the top and stores them in the skill's fields. The clone skill differs in
 * timing: its factory only stores a callable, and MakeClone runs when that is called. Order inside
 * a factory matters, because some props read their fields on activation and some sizes are read
 * back from fields set just before.
 */
#include "combat/skills/PropSkillsBuilder.h"

#include <functional>
#include <map>
#include <string>

#include "combat/HeroWeaponsBuilder.h"
#include "combat/MeleeWeapon.h"
#include "combat/RangeWeapon.h"
#include "combat/Weapon.h"
#include "combat/skills/ArcherArrowExpert1.h"
#include "combat/skills/AstroShurikenCloneSkill2.h"
#include "combat/skills/BeeWomanHoneyTrap2.h"
#include "combat/skills/BigBubblePikeBomb2.h"
#include "combat/skills/BulldozerBettyAdvancedMining1.h"
#include "combat/skills/BulldozerBettyOffensiveAura2.h"
#include "combat/skills/FreezerKaiDamageReduction2.h"
#include "combat/skills/GrannyBuckshotFireBuckshot1.h"
#include "combat/skills/HumanoidRobotMiniDroidAttack2.h"
#include "combat/skills/LeoStarwalkerEnergyShield1.h"
#include "combat/skills/LogerLukeAdvancePlantGrinding1.h"
#include "combat/skills/LogerLukeMentalHealth2.h"
#include "combat/skills/SpaceDocRosieHealthField2.h"
#include "combat/skills/SpaceSoldierAccurateShot1.h"
#include "combat/skills/StarFireShooterTeamSupport2.h"
#include "combat/skills/WelderSamAlliesFever2.h"
#include "combat/skills/WelderSamTurretMaker1.h"
#include "combat/skills/WolverSerialClawAttack1.h"
#include "combat/skills/WolverTornadoAttack2.h"
#include "combat/skills/props/AstroShurikenClone.h"
#include "combat/skills/props/EnergyShield.h"
#include "combat/skills/props/HealthField.h"
#include "combat/skills/props/HoneyPot.h"
#include "combat/skills/props/MiniDroidBehaviour.h"
#include "combat/skills/props/TargetChecker.h"
#include "combat/skills/props/ToxicGasCloud.h"
#include "combat/skills/props/WelderTurret.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/LayerTable.h"

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector3;
using Values = const SkillSettings&;

// Turns a layer name into a mask with one bit set, so layer index 8 gives 1 << 8 = 256. The
// damage, target and effect masks of the props come from here.
std::uint32_t LayerOf(const char* name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    // A negative index means that the name is unknown. Shifting by it would be undefined, so the
    // result is an empty mask, which contains no layer.
    return layer >= 0 ? (1u << static_cast<unsigned>(layer)) : 0u;
}

/// A plain shape under `parent`; props are unlit so that they read at a glance over the lit ground.
engine::GameObject& Shape(engine::Transform& parent, const char* name, PrimitiveType type, Color color, Vector3 at, Vector3 scale,
                          bool active = true) {
    engine::GameObject& shape = engine::Primitives::Create(type, name, color, &parent, true);
    // Position and scale are local, so a shape given {} sits at its parent's origin and follows
    // the parent's own scale and movement.
    shape.GetTransform().SetLocalPosition(at);
    shape.GetTransform().SetLocalScale(scale);
    shape.SetActive(active);
    return shape;
}

/// A glowing see-through shape (fields, clouds, the shield, the tornado).
engine::GameObject& Glow(engine::Transform& parent, const char* name, PrimitiveType type, Color color, Vector3 at, Vector3 scale) {
    engine::GameObject& shape = Shape(parent, name, type, color, at, scale);
    // The alpha in a glow colour needs transparent blending to show. A shape without a renderer or
    // material is still returned, with its look unchanged.
    if (auto* look = shape.GetComponent<engine::Renderer>())
        if (engine::MaterialPtr material = look->GetMaterial()) material->SetBlend(engine::BlendMode::Transparent);
    return shape;
}

/// A particle effect under `parent`: a steady stream (`loop`) or a single burst.
engine::ParticleSystem& Particles(engine::Transform& parent, const char* name, Color color, Vector3 at, bool loop,
                                  float duration, float radius, int burst) {
    // The effect gets an object of its own, so callers can move it, switch it off or hang further
    // shapes under it without touching the parent.
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    engine::ParticleMainModule& main = particles.Main();
    main.loop = loop;
    // Only a looping effect is set to start by itself. A burst effect waits until some other code
    // plays it.
    main.playOnAwake = loop;
    // These ranges are shared defaults. A caller that wants another look changes them on the
    // returned system, as the droid blast does with its speed.
    main.startLifetime = engine::ParticleRange{0.3f, 0.7f};
    main.startSpeed = engine::ParticleRange{0.4f, 1.6f};
    main.startSize = engine::ParticleRange{0.12f, 0.28f};
    main.startColor = color;
    particles.SetDuration(duration);
    // A stream emits 24 particles a second; with lifetimes of 0.3 to 0.7 seconds, roughly 7 to 17
    // are alive at once. A burst effect has a rate of 0, so its particles come from the burst list
    // alone.
    particles.Emission().rateOverTime = loop ? 24.0f : 0.0f;
    // A burst of 0 leaves the burst list alone, which is what the looping effects pass.
    if (burst > 0) particles.Emission().bursts = {engine::ParticleBurst{0.0f, burst, 1, 0.01f, 1.0f}};
    particles.Shape().shapeType = engine::ParticleShapeType::Sphere;
    particles.Shape().radius = radius;
    return particles;
}

// Reads three separate settings into one vector, since the skill settings are looked up one number
// at a time.
Vector3 Offset(Values s, const char* x, const char* y, const char* z) { return {s.Value(x), s.Value(y), s.Value(z)}; }

// Picks the object that carries the hero's look. Without a "Model" child it falls back to the hero
// itself, so the reference is valid in either case, but it then covers the whole hero, including
// the props built under it.
engine::GameObject& ModelOf(engine::GameObject& hero) {
    if (engine::Transform* model = hero.GetTransform().Find("Model")) return model->GetGameObject();
    return hero;
}

// The animator controller may sit below the hero's root, so the search covers children. The result
// can be null; callers either test it or pass it on into a handle.
CharacterAnimatorController* AnimatorOf(engine::GameObject& hero) {
    return hero.GetComponentInChildren<CharacterAnimatorController>(true);
}

/// Followers of a field or cloud: `count` particle effects under one parent.
engine::Transform& Followers(engine::Transform& parent, int count, Color color) {
    // The root is made even when count is 0 or negative, so the field or cloud gets a parent to
    // refer to, only without effects under it.
    engine::GameObject& root = engine::GameObject::Create("Followers", &parent);
    // The effects start at the root's origin and loop, with no burst. They share one name, so they
    // can be told apart only by their place under the root.
    for (int i = 0; i < count; ++i) Particles(root.GetTransform(), "Follower", color, {}, true, 1.0f, 0.25f, 0);
    return root.GetTransform();
}

// Makes one clone when the skill asks for it, not while the skill is being built. It copies the
// hero's unit template, arms it, points the clone component at its visuals and tints it. The
// result is null when the template is missing or has no Character, so callers must test it.
AstroShurikenClone* MakeClone(const std::string& templateName, const HeroWeaponsSettings& weapons, engine::Transform& group,
                              Vector3 position) {
    // The lookup happens at each call, so the template has to be registered under this name by the
    // time a clone is wanted.
    const engine::Prefab* prefab = engine::PrefabRegistry::Find(templateName);
    if (prefab == nullptr) {
        engine::Log::Error("AstroShurikenCloneSkill2: no unit template \"" + templateName + "\" to make clones from");
        return nullptr;
    }
    engine::GameObject& object = prefab->Instantiate(&group, position, engine::Quaternion::Identity());
    object.SetName(templateName + " Clone");
    Character* body = object.GetComponent<Character>();
    if (body == nullptr) {
        // Without a Character there is nothing to arm, so the fresh instance is destroyed rather
        // than left standing in the group.
        engine::GameObject::Destroy(&object);
        return nullptr;
    }
    auto& clone = object.AddComponent<AstroShurikenClone>();
    // The weapons are built before the tint loop further down, so weapon renderers that end up
    // under the model are recoloured too. The holder is also read only after this call.
    HeroWeaponsBuilder::Build(*body, weapons);
    engine::GameObject& model = ModelOf(object);
    clone.cloneNinjaVisual.Reset(&model);
    clone.cloneNinjaWeaponVisual.Reset(body->weaponsHolder.Get());
    clone.characterAnimatorController.Reset(AnimatorOf(object));
    // A shadow of the hero: the same shape in a dark violet, so that it never passes for a second hero.
    for (engine::Renderer* look : model.GetComponentsInChildren<engine::Renderer>(true))
        if (engine::MaterialPtr material = look->GetMaterial()) material->SetColor(Color(0.35f, 0.2f, 0.55f, 1.0f));
    // A single burst of 30 particles at waist height, one unit above the clone's origin. It is a
    // child of the clone's root and not of the model, so hiding the model leaves it alone.
    clone.lostParticleSystem.Reset(&Particles(object.GetTransform(), "Vanish", Color(0.55f, 0.35f, 0.9f), {0, 1, 0}, false, 0.5f, 0.5f, 30));
    // The effect is kept off, and it does not play on awake either, so showing it takes both an
    // activation and a Play.
    clone.lostParticleSystem->GetGameObject().SetActive(false);
    return &clone;
}

using Factory = std::function<CharacterSkill*(engine::GameObject& hero, Values s, Weapon* weapon, const HeroWeaponsSettings* heroWeapons)>;

// The table is a function-local static: it is filled on the first call and shared from then on, so
// iterators from separate calls can be compared. A key must equal the name in the skill's info
// exactly. To support another skill, add an entry whose function returns the component it added.
const std::map<std::string, Factory>& Factories() {
    static const std::map<std::string, Factory> factories{
        {"AstroShurikenCloneSkill2",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings* heroWeapons) -> CharacterSkill* {
             auto& skill = hero.AddComponent<AstroShurikenCloneSkill2>();
             skill.cloneNinjasActiveDuration = s.Value("cloneNinjasActiveDuration");
             skill.cloneNinjaSpawnOffset = Offset(s, "spawnOffsetX", "spawnOffsetY", "spawnOffsetZ");
             skill.cloneNinjaSpawnDuration = s.Value("cloneNinjaSpawnDuration");
             // The settings hold numbers with fractions, and the cast cuts them toward zero, so
             // 2.9 would give 2 clones.
             skill.spawnCount = static_cast<int>(s.Value("spawnCount"));
             skill.upgradeSpawnCount = static_cast<int>(s.Value("upgradeSpawnCount"));
             // The weapons are needed to arm a clone. Without them the skill is still returned
             // with its numbers set, but cloneNinjaPrefab is left unassigned.
             if (heroWeapons == nullptr) {
                 engine::Log::Error("AstroShurikenCloneSkill2: " + hero.Name() + " has no weapons content; no clones");
                 return &skill;
             }
             // The hero's object name doubles as the name of its unit template, so renaming the
             // object before this point would make MakeClone fail to find the template.
             const std::string templateName = hero.Name();
             // This is a full copy, because the callable below outlives this call and must not
             // depend on the caller's pointer staying valid.
             const HeroWeaponsSettings weapons = *heroWeapons;
             const float minDistance = s.Value("minDistanceToNinjaThreshold");
             const float maxDistance = s.Value("maxDistanceToNinjaThreshold");
             // Captures everything by value for the same reason. The skill supplies the group and
             // position each time, while the name, weapons and distances stay as they were when
             // the skill was built.
             skill.cloneNinjaPrefab = [templateName, weapons, minDistance, maxDistance](engine::Transform& group, Vector3 at) {
                 AstroShurikenClone* clone = MakeClone(templateName, weapons, group, at);
                 // A failed clone is passed on as null, so the distances are set only on one that
                 // exists.
                 if (clone != nullptr) {
                     clone->minDistanceToNinjaThreshold = minDistance;
                     clone->maxDistanceToNinjaThreshold = maxDistance;
                 }
                 return clone;
             };
             return &skill;
         }},
        {"BeeWomanHoneyTrap2",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<BeeWomanHoneyTrap2>();
             skill.upgradeAreaIncreaseRation = s.Value("upgradeAreaIncreaseRation");
             // An empty object at hand height marks where the pot leaves from. As a child of the
             // hero it turns and moves along with it.
             engine::GameObject& hand = engine::GameObject::Create("PotHand", &hero.GetTransform());
             hand.GetTransform().SetLocalPosition({0.4f, 1.3f, 0.3f});
             skill.projectileSpawnPoint.Reset(&hand.GetTransform());
             // Props are configured while off: they read their settings when first switched on.
             engine::GameObject& object = engine::GameObject::Create("HoneyPot", &hero.GetTransform(), false);
             auto& pot = object.AddComponent<HoneyPot>();
             // One setting feeds both the visible pool and the effect radius, so what the player
             // sees matches the area that the pot is given.
             const float radius = s.Value("potCrackEffectRadius");
             pot.potVisual.Reset(&Shape(object.GetTransform(), "Pot", PrimitiveType::Sphere, Color(0.95f, 0.65f, 0.1f), {}, Vector3::One() * 0.35f));
             // The scale is a width, so the radius is doubled: a radius of 2.5 gives a pool 5
             // across. The height stays a thin 0.03 whatever the radius.
             engine::GameObject& pool = Glow(object.GetTransform(), "HoneyPool", PrimitiveType::Cylinder, Color(1.0f, 0.72f, 0.1f, 0.6f),
                                             {0, 0.03f, 0}, {radius * 2.0f, 0.03f, radius * 2.0f});
             // The drips hang under the pool, so they appear and disappear with it and not with
             // the pot shape.
             Particles(pool.GetTransform(), "Drips", Color(1.0f, 0.8f, 0.2f), {0, 0.5f, 0}, true, 1.0f, 0.4f, 0);
             pot.potCrackVisuals.Reset(&pool);
             pot.potCrackEffectRadius = radius;
             pot.duration = s.Value("duration");
             pot.damageInterval = s.Value("damageInterval");
             // The mask holds the enemy layer alone, so heroes are outside it.
             pot.damageLayers = LayerOf(LayerTable::Enemy);
             pot.character.Reset(hero.GetComponent<Character>());
             object.SetActive(true);
             // The skill keeps the HoneyPot component itself, and reaches the pot's object and
             // visuals through it.
             skill.honeyPot.Reset(&pot);
             return &skill;
         }},
        {"BigBubblePikeBomb2",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<BigBubblePikeBomb2>();
             skill.areaIncreaseOnUpgrade = s.Value("areaIncreaseOnUpgrade");
             engine::GameObject& hand = engine::GameObject::Create("BombHand", &hero.GetTransform());
             hand.GetTransform().SetLocalPosition({0.35f, 1.3f, 0.4f});
             skill.projectileSpawnPoint.Reset(&hand.GetTransform());
             // Like the honey pot, the cloud is created switched off and is activated only after
             // its fields are filled.
             engine::GameObject& object = engine::GameObject::Create("ToxicGasCloud", &hero.GetTransform(), false);
             auto& cloud = object.AddComponent<ToxicGasCloud>();
             const float radius = s.Value("radius");
             cloud.bulletVisual.Reset(&Shape(object.GetTransform(), "ToxicBomb", PrimitiveType::Sphere, Color(0.3f, 0.85f, 0.2f), {}, Vector3::One() * 0.4f));
             // The width follows the radius, doubled as for the honey pool, but the height is
             // fixed at 1.2, so a larger cloud spreads out without growing taller.
             engine::GameObject& gas = Glow(object.GetTransform(), "Gas", PrimitiveType::Sphere, Color(0.45f, 0.95f, 0.2f, 0.45f),
                                            {0, 0.4f, 0}, {radius * 2.0f, 1.2f, radius * 2.0f});
             Particles(gas.GetTransform(), "Fumes", Color(0.5f, 1.0f, 0.3f), {}, true, 1.0f, 0.45f, 0);
             cloud.poisonVisual.Reset(&gas);
             cloud.radius = radius;
             cloud.duration = s.Value("duration");
             cloud.damageInterval = s.Value("damageInterval");
             cloud.damageLayers = LayerOf(LayerTable::Enemy);
             cloud.character.Reset(hero.GetComponent<Character>());
             // The followers hang under the cloud's root rather than under the gas shape, so
             // neither the gas shape's flattened scale nor its being hidden affects them. The
             // count is cut to a whole number.
             cloud.particleEffectsParent.Reset(&Followers(object.GetTransform(), static_cast<int>(s.Value("followerParticles")),
                                                          Color(0.5f, 1.0f, 0.3f)));
             object.SetActive(true);
             skill.toxicGasCloud.Reset(&cloud);
             return &skill;
         }},
        {"HumanoidRobotMiniDroidAttack2",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<HumanoidRobotMiniDroidAttack2>();
             skill.miniDroidJumpDuration = s.Value("miniDroidJumpDuration");
             engine::GameObject& holder = engine::GameObject::Create("DroidPacks", &hero.GetTransform());
             holder.GetTransform().SetLocalPosition({0.0f, 1.1f, -0.45f});
             skill.miniDroidBackPackHolder.Reset(&holder);
             // Builds two mirrored sets of pack, landing point and droid. The first pass fills
             // miniDroid, miniDroidBackPack and miniDroidJumpPoint, the second fills the fields
             // ending in 2.
             for (int i = 0; i < 2; ++i) {
                 // The sign mirrors the positions: packs sit at x 0.2 and -0.2, and landing points
                 // at x 0.9 and -0.9, both 1.4 in front of the hero.
                 const float side = i == 0 ? 1.0f : -1.0f;
                 engine::GameObject& pack = Shape(holder.GetTransform(), "DroidPack", PrimitiveType::Box, Color(0.85f, 0.35f, 0.95f),
                                                  {}, {0.35f, 0.35f, 0.25f});
                 pack.GetTransform().SetLocalPosition({0.2f * side, 0.0f, 0.0f});
                 engine::GameObject& point = engine::GameObject::Create("DroidLanding", &hero.GetTransform());
                 point.GetTransform().SetLocalPosition({0.9f * side, 0.0f, 1.4f});
                 // The droid is separate from the pack on the hero's back. The pack is only a
                 // shape, while this object carries the agent, the sensor and the behaviour.
                 engine::GameObject& droid = engine::GameObject::Create("MiniDroid", &hero.GetTransform());
                 auto& agent = droid.AddComponent<engine::NavMeshAgent>();
                 agent.SetRadius(0.25f);
                 agent.SetHeight(0.6f);
                 agent.SetSpeed(s.Value("droidSpeed"));
                 agent.SetAcceleration(20.0f);
                 // The sensor is set up first and then handed to the behaviour, which gets its
                 // targets from this one and not from a shared checker.
                 auto& sensor = droid.AddComponent<TargetChecker>();
                 sensor.targetLayer = LayerOf(LayerTable::Enemy);
                 sensor.checkTicker = Ticker(s.Value("checkInterval"));
                 auto& behaviour = droid.AddComponent<MiniDroidBehaviour>();
                 behaviour.targetChecker.Reset(&sensor);
                 // Body and eye share a parent below the droid's root, so the look can be hidden
                 // while the agent, the sensor and the blast effect stay active.
                 engine::GameObject& look = engine::GameObject::Create("DroidLook", &droid.GetTransform());
                 Shape(look.GetTransform(), "DroidBody", PrimitiveType::Sphere, Color(0.85f, 0.35f, 0.95f), {0, 0.3f, 0}, Vector3::One() * 0.5f);
                 Shape(look.GetTransform(), "DroidEye", PrimitiveType::Sphere, Color(1.0f, 0.95f, 0.3f), {0, 0.4f, 0.22f}, Vector3::One() * 0.16f);
                 behaviour.miniDroidVisual.Reset(&look);
                 behaviour.collideRadius = s.Value("collideRadius");
                 behaviour.blowUpColliderRadius = s.Value("blowUpColliderRadius");
                 behaviour.blowUpDuration = s.Value("blowUpDuration");
                 // The blast size is read back from the behaviour, so blowUpColliderRadius must
                 // already be set. A radius of 2 gives an emitting sphere of radius 1, and the
                 // particles fly outward from there.
                 engine::ParticleSystem& blast = Particles(droid.GetTransform(), "DroidBlast", Color(1.0f, 0.55f, 0.2f), {0, 0.4f, 0}, false,
                                                           0.6f, behaviour.blowUpColliderRadius * 0.5f, 40);
                 // Replaces the gentle default speed of 0.4 to 1.6, which would be slow for an
                 // explosion.
                 blast.Main().startSpeed = engine::ParticleRange{2.0f, 5.0f};
                 behaviour.impactParticle.Reset(&blast);
                 // The droid is created active and goes off only now, after it is wired, so it
                 // stays out of play until something switches it on.
                 droid.SetActive(false);
                 (i == 0 ? skill.miniDroid : skill.miniDroid2).Reset(&behaviour);
                 (i == 0 ? skill.miniDroidBackPack : skill.miniDroidBackPack2).Reset(&pack);
                 (i == 0 ? skill.miniDroidJumpPoint : skill.miniDroidJumpPoint2).Reset(&point.GetTransform());
             }
             return &skill;
         }},
        {"LeoStarwalkerEnergyShield1",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<LeoStarwalkerEnergyShield1>();
             skill.fieldActiveDuration = s.Value("fieldActiveDuration");
             skill.upgradedActiveDuration = s.Value("upgradedActiveDuration");
             engine::GameObject& object = engine::GameObject::Create("EnergyShield", &hero.GetTransform());
             // Off from the start: its component makes the hero immune while it is on.
             object.SetActive(false);
             // Radius and height are used twice, for the bubble and for the shield component, so
             // the drawn sphere and the values in EnergyShield agree.
             const float radius = s.Value("radiusEffect");
             const float height = s.Value("yOffset");
             Glow(object.GetTransform(), "ShieldBubble", PrimitiveType::Sphere, Color(0.35f, 0.75f, 1.0f, 0.35f), {0, height, 0},
                  Vector3::One() * radius * 2.0f);
             auto& shield = object.AddComponent<EnergyShield>();
             // The shield sits on a child object, so the hero's stats and damage components are
             // passed in here instead of being looked up on its own object.
             shield.characterStatsController.Reset(hero.GetComponent<CharacterStatsController>());
             shield.characterDamageable.Reset(hero.GetComponent<CharacterDamageable>());
             shield.radiusEffect = radius;
             shield.yOffset = height;
             // The skill holds the shield's transform and not the EnergyShield component, so it
             // works on the object as a whole.
             skill.energyShield.Reset(&object.GetTransform());
             return &skill;
         }},
        {"SpaceDocRosieHealthField2",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<SpaceDocRosieHealthField2>();
             skill.fieldActiveDuration = s.Value("fieldActiveDuration");
             skill.interval = s.Value("interval");
             skill.upgradeMultiplier = s.Value("upgradeMultiplier");
             // Off until the skill's start; it finds its look and followers when first switched on.
             engine::GameObject& object = engine::GameObject::Create("HealthField", &hero.GetTransform(), false);
             const float radius = s.Value("radius");
             // The stream emits from 0.8 of the field's radius, 2.4 for a radius of 3, which keeps
             // the starting points inside the disc's edge.
             engine::ParticleSystem& look = Particles(object.GetTransform(), "FieldLook", Color(0.4f, 1.0f, 0.55f), {0, 0.2f, 0}, true, 1.0f,
                                                      radius * 0.8f, 0);
             // Particles sets a sphere by default; a flat circle suits a field lying on the
             // ground.
             look.Shape().shapeType = engine::ParticleShapeType::Circle;
             // The disc is a child of the look, which is raised by 0.2, so the offset of -0.17
             // puts it 0.03 above the field's origin, just clear of the ground.
             Glow(look.GetTransform(), "FieldDisc", PrimitiveType::Cylinder, Color(0.35f, 1.0f, 0.5f, 0.4f), {0, -0.17f, 0},
                  {radius * 2.0f, 0.02f, radius * 2.0f});
             auto& field = object.AddComponent<HealthField>();
             field.radius = radius;
             // This field is aimed at heroes, unlike the pot, cloud, droids and turrets, whose
             // masks hold the enemy layer.
             field.effectLayers = LayerOf(LayerTable::Hero);
             field.particleEffectsParent.Reset(&Followers(object.GetTransform(), static_cast<int>(s.Value("followerParticles")),
                                                          Color(0.5f, 1.0f, 0.6f)));
             // The field is handed over still switched off; this factory does not activate it, in
             // contrast to the pot and cloud.
             skill.healthField.Reset(&field);
             return &skill;
         }},
        {"WelderSamTurretMaker1",
         [](engine::GameObject& hero, Values s, Weapon* weapon, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<WelderSamTurretMaker1>();
             skill.turretDuration = s.Value("turretDuration");
             skill.projectileSpeed = s.Value("projectileSpeed");
             engine::GameObject& hand = engine::GameObject::Create("TurretHand", &hero.GetTransform());
             hand.GetTransform().SetLocalPosition({0.45f, 1.1f, 0.35f});
             // The bag point sits behind the hero's back, and both turrets start as its children,
             // so a packed turret is carried along.
             engine::GameObject& bag = engine::GameObject::Create("TurretBag", &hero.GetTransform());
             bag.GetTransform().SetLocalPosition({0.0f, 1.1f, -0.45f});
             skill.rightHandTransform.Reset(&hand.GetTransform());
             skill.bagTransform.Reset(&bag.GetTransform());
             // A missing weapon or one without a "Model" child just leaves weaponVisual unset; the
             // turrets are built all the same.
             if (weapon != nullptr)
                 if (engine::Transform* model = weapon->GetTransform().Find("Model")) skill.weaponVisual.Reset(&model->GetGameObject());
             // The two turrets are built alike from the same settings, and the pass number only
             // decides which field of the skill receives each.
             for (int i = 0; i < 2; ++i) {
                 engine::GameObject& object = engine::GameObject::Create("Turret", &bag.GetTransform(), false);
                 auto& turret = object.AddComponent<WelderTurret>();
                 turret.backPackVisual.Reset(&Shape(object.GetTransform(), "PackedTurret", PrimitiveType::Box, Color(1.0f, 0.6f, 0.15f),
                                                    {}, {0.35f, 0.3f, 0.3f}));
                 // The unfolded turret is a subtree beside the packed box, so one can be shown
                 // while the other is hidden.
                 engine::GameObject& unfolded = engine::GameObject::Create("TurretBody", &object.GetTransform());
                 Shape(unfolded.GetTransform(), "TurretBase", PrimitiveType::Cylinder, Color(0.55f, 0.55f, 0.6f), {0, 0.25f, 0}, {0.6f, 0.25f, 0.6f});
                 // Top, barrel and muzzle hang under the head, so turning the head aims them
                 // together while the base stays still.
                 engine::GameObject& head = engine::GameObject::Create("TurretHead", &unfolded.GetTransform());
                 head.GetTransform().SetLocalPosition({0.0f, 0.65f, 0.0f});
                 Shape(head.GetTransform(), "TurretTop", PrimitiveType::Box, Color(1.0f, 0.6f, 0.15f), {}, {0.4f, 0.3f, 0.45f});
                 Shape(head.GetTransform(), "TurretBarrel", PrimitiveType::Box, Color(0.3f, 0.3f, 0.3f), {0, 0, 0.4f}, {0.1f, 0.1f, 0.45f});
                 // The barrel is centred 0.4 ahead and is 0.45 long, so it ends at 0.625. The
                 // muzzle at 0.65 lies just past that, and shots start outside the barrel.
                 engine::GameObject& muzzle = engine::GameObject::Create("TurretMuzzle", &head.GetTransform());
                 muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.65f});
                 turret.turretVisual.Reset(&unfolded);
                 turret.turretHead.Reset(&head.GetTransform());
                 turret.projectileSpawnPoint.Reset(&muzzle.GetTransform());
                 turret.attackRadius = s.Value("attackRadius");
                 turret.attackCooldown = s.Value("attackCooldown");
                 turret.damageLayers = LayerOf(LayerTable::Enemy);
                 // The projectile comes from the skill's settings, not from the hero's weapon.
                 turret.projectileType = s.projectile;
                 object.SetActive(true);
                 (i == 0 ? skill.welderTurret : skill.welderTurret2).Reset(&turret);
             }
             return &skill;
         }},
        {"WolverSerialClawAttack1",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<WolverSerialClawAttack1>();
             skill.speedInAttackMode = s.Value("speedInAttackMode");
             skill.upgradeSkillSpeed = s.Value("upgradeSkillSpeed");
             // Here the skill wants the engine's animator and not the hero's controller, so the
             // controller is tested before it is asked. Without one the field stays unset.
             if (CharacterAnimatorController* animator = AnimatorOf(hero)) skill.animator.Reset(animator->GetAnimator());
             // The claws are short bursts of 14 particles, mirrored at x -0.4 and 0.4 in front of
             // the chest. They do not loop, so each slash has to play them.
             skill.leftClaw.Reset(&Particles(hero.GetTransform(), "LeftClaw", Color(1.0f, 0.3f, 0.3f), {-0.4f, 1.1f, 0.6f}, false, 0.2f, 0.2f, 14));
             skill.rightClaw.Reset(&Particles(hero.GetTransform(), "RightClaw", Color(1.0f, 0.3f, 0.3f), {0.4f, 1.1f, 0.6f}, false, 0.2f, 0.2f, 14));
             return &skill;
         }},
        {"WolverTornadoAttack2",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<WolverTornadoAttack2>();
             skill.skillRadius = s.Value("skillRadius");
             skill.damageInterval = s.Value("damageInterval");
             skill.loopCount = s.Value("loopCount");
             skill.upgradeLoopCount = s.Value("upgradeLoopCount");
             // Keeps the hero's model and, below, the weapon holder as separate handles, because
             // the weapons need not sit under the model.
             skill.playerRenderer.Reset(&ModelOf(hero));
             if (Character* body = hero.GetComponent<Character>()) skill.weaponRenderer.Reset(body->weaponsHolder.Get());
             engine::GameObject& tornado = engine::GameObject::Create("Tornado", &hero.GetTransform());
             // Sizes come from skillRadius on the component, so it must be set first. For a radius
             // of 2.5 the funnel is 3 wide, which makes it narrower than the full reach of 5.
             Glow(tornado.GetTransform(), "Funnel", PrimitiveType::Cone, Color(0.45f, 0.5f, 0.75f, 0.75f), {0, 1.1f, 0},
                  {skill.skillRadius * 1.2f, 2.2f, skill.skillRadius * 1.2f});
             // The streak stands off the centre line, so a turn of the tornado object is visible
             // on it, while a round funnel would look the same from every side.
             Shape(tornado.GetTransform(), "Streak", PrimitiveType::Box, Color(0.95f, 0.95f, 1.0f), {0.5f, 1.0f, 0}, {0.12f, 1.6f, 0.12f});
             // The dust radius of 0.6 equals half the funnel's width of 1.2, so the dust spreads
             // as far as the funnel's edge.
             Particles(tornado.GetTransform(), "Dust", Color(0.8f, 0.75f, 0.65f), {0, 0.3f, 0}, true, 1.0f, skill.skillRadius * 0.6f, 0);
             tornado.SetActive(false);
             skill.skillGObject.Reset(&tornado);
             return &skill;
         }},
        {"ArcherArrowExpert1",
         [](engine::GameObject& hero, Values s, Weapon* weapon, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<ArcherArrowExpert1>();
             // The cast gives null for a missing weapon or one that is not a RangeWeapon. The
             // skill is still added in that case, with an empty arrow handle.
             skill.arrow.Reset(dynamic_cast<RangeWeapon*>(weapon));
             skill.newFireFrequency = s.Value("newFireFrequency");
             return &skill;
         }},
        {"GrannyBuckshotFireBuckshot1",
         [](engine::GameObject& hero, Values s, Weapon* weapon, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<GrannyBuckshotFireBuckshot1>();
             // The same rule as for the archer: the handle is filled only if the weapon passed in
             // is a RangeWeapon.
             skill.shotgun.Reset(dynamic_cast<RangeWeapon*>(weapon));
             skill.knockBackRatioOnUpgrade = s.Value("knockBackRatioOnUpgrade");
             skill.duration = s.Value("duration");
             return &skill;
         }},
        {"BulldozerBettyAdvancedMining1",
         [](engine::GameObject& hero, Values, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             // This passive takes no numbers from the settings; all it needs is the hero's
             // animator controller, which may be null.
             auto& skill = hero.AddComponent<BulldozerBettyAdvancedMining1>();
             skill.characterAnimatorController.Reset(AnimatorOf(hero));
             return &skill;
         }},
        {"LogerLukeAdvancePlantGrinding1",
         [](engine::GameObject& hero, Values, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<LogerLukeAdvancePlantGrinding1>();
             skill.characterAnimatorController.Reset(AnimatorOf(hero));
             return &skill;
         }},
        {"FreezerKaiDamageReduction2",
         [](engine::GameObject& hero, Values, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<FreezerKaiDamageReduction2>();
             // The stats controller is looked up on the hero's own object, without searching its
             // children.
             skill.characterStatsController.Reset(hero.GetComponent<CharacterStatsController>());
             return &skill;
         }},
        {"BulldozerBettyOffensiveAura2",
         [](engine::GameObject& hero, Values, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             // The passives that only add their component need neither props nor settings here.
             // The pointer refers to a component that belongs to the hero, so the caller must not
             // delete it.
             return &hero.AddComponent<BulldozerBettyOffensiveAura2>();
         }},
        {"LogerLukeMentalHealth2",
         [](engine::GameObject& hero, Values, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             return &hero.AddComponent<LogerLukeMentalHealth2>();
         }},
        {"SpaceSoldierAccurateShot1",
         [](engine::GameObject& hero, Values, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             return &hero.AddComponent<SpaceSoldierAccurateShot1>();
         }},
        {"WelderSamAlliesFever2",
         [](engine::GameObject& hero, Values, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             return &hero.AddComponent<WelderSamAlliesFever2>();
         }},
        {"StarFireShooterTeamSupport2",
         [](engine::GameObject& hero, Values s, Weapon*, const HeroWeaponsSettings*) -> CharacterSkill* {
             auto& skill = hero.AddComponent<StarFireShooterTeamSupport2>();
             // The base and upgraded values are stored side by side, so the skill can change level
             // without going back to the settings.
             skill.damageBaseVal = s.Value("damageBaseVal");
             skill.damageUpgradeVal = s.Value("damageUpgradeVal");
             return &skill;
         }},
    };
    return factories;
}

} // namespace

// The weapon matters only to the turret maker, the archer and the buckshot skill, and heroWeapons
// only to the clone skill, so other skills can be built with both null.
CharacterSkill* PropSkillsBuilder::Build(engine::GameObject& hero, const SkillSettings& s, Weapon* weapon,
                                         const HeroWeaponsSettings* heroWeapons) {
    // The class name lives in info, so without it no factory can be chosen.
    if (s.info == nullptr) return nullptr;
    auto it = Factories().find(s.info->name);
    // There is no check for a skill that is already present: a second call runs the factory again
    // and makes a second set of props.
    return it != Factories().end() ? it->second(hero, s, weapon, heroWeapons) : nullptr;
}
