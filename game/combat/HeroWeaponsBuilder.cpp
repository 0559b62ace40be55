/*
 * Turns a hero's weapon settings into configured objects. Build adds the controller to the hero
 * and calls BuildWeapon for each entry; there the melee and ranged branches add their own
 * components and then meet in one Weapon pointer for the fields they share. All of this happens
 * between BeginDeferredActivation and EndDeferredActivation, because the fields are filled after
 * the components are added. Only then is the controller initialised.
 */
#include "combat/HeroWeaponsBuilder.h"

#include "combat/CombatTypeNames.h"
#include "combat/MeleeWeapon.h"
#include "combat/MeleeWeaponAnimationController.h"
#include "combat/MeleeWeaponHitTrigger.h"
#include "combat/MultipleProjectileRangeWeapon.h"
#include "combat/RangeWeapon.h"
#include "combat/RangeWeaponAnimationController.h"
#include "combat/WeaponController.h"
#include "combat/WeaponStateController.h"
#include "combat/WeaponTargetChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Primitives.h"
#include "heroes/Character.h"
#include "heroes/LayerTable.h"

namespace {

// Builds the mask from layer names. Each unknown name is logged together with `what`, which names
// the hero and the weapon, so the faulty entry can be found in the content.
std::uint32_t ResolveLayers(const std::vector<std::string>& names, const std::string& what) {
    return LayerTable::Mask(names, [&](const std::string& name) {
        engine::Log::Error("weapons.json: " + what + ": \"" + name + "\" is not in the layer table");
    });
}

// Missing poses fall back in steps: idle to the hold position, running and firing to whatever idle
// became. Settings with only an idle pose use it for all three; with only a running pose, idle and
// firing use the hold position. Idle must therefore be set first.
void Pose(RangeWeaponAnimationController& animation, const WeaponSettings& settings) {
    Zubaris::Utilities::TransformData hold(settings.holdPosition, engine::Vector3::Zero());
    animation.idleTransformData = settings.idlePose.value_or(hold);
    animation.runningTransformData = settings.runningPose.value_or(animation.idleTransformData);
    animation.firingTransformData = settings.firingPose.value_or(animation.idleTransformData);
    animation.attackTrigger = Zubaris::Utilities::AnimationParameterHashPair(settings.attackTrigger);
}

engine::GameObject& Model(engine::GameObject& weapon, const WeaponSettings& settings) {
    engine::GameObject& model =
        engine::Primitives::Create(engine::PrimitiveType::Box, "Model", settings.color, &weapon.GetTransform());
    // The settings have no model size, so the box is sized by class: 0.9 long for melee, 0.5 for
    // every ranged weapon.
    model.GetTransform().SetLocalScale({0.12f, 0.12f, settings.weaponClass == WeaponSettings::Class::Melee ? 0.9f : 0.5f});
    model.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.2f});
    return model;
}

// Creates one child object per configured position, in the order of the settings and relative to
// the weapon, so the muzzles move with it. Without positions the result is empty.
std::vector<engine::Handle<engine::GameObject>> SpawnPoints(engine::GameObject& weapon, const WeaponSettings& settings) {
    std::vector<engine::Handle<engine::GameObject>> points;
    for (size_t i = 0; i < settings.spawnPoints.size(); ++i) {
        engine::GameObject& point = engine::GameObject::Create("Muzzle " + std::to_string(i), &weapon.GetTransform());
        point.GetTransform().SetLocalPosition(settings.spawnPoints[i]);
        points.emplace_back(&point);
    }
    return points;
}

// Builds one weapon under the holder. The caller must have deferred activation: components are
// added first and configured afterwards, and none may start with default values.
void BuildWeapon(engine::GameObject& holder, const WeaponSettings& settings, const std::string& heroName) {
    engine::GameObject& object = engine::GameObject::Create(CombatTypeNames::Name(settings.type), &holder.GetTransform());
    object.GetTransform().SetLocalPosition(settings.holdPosition);
    object.AddComponent<WeaponStateController>().doWaitingSkill = settings.doWaitingSkill;
    auto& sensor = object.AddComponent<WeaponTargetChecker>();
    sensor.checkBoxBounds = settings.sensorBox;
    sensor.checkTicker = Ticker(settings.sensorInterval);
    engine::GameObject& model = Model(object, settings);

    // Each branch below sets this pointer, so the shared fields at the end can be written without
    // a check.
    Weapon* weapon = nullptr;
    if (settings.weaponClass == WeaponSettings::Class::Melee) {
        object.AddComponent<MeleeWeaponAnimationController>().attackTrigger =
            Zubaris::Utilities::AnimationParameterHashPair(settings.attackTrigger);
        auto& blade = object.AddComponent<MeleeWeapon>();
        blade.hitEffectLayer = engine::LayerMask::NameToLayer(LayerTable::Enemy);
        // The hit box is a child object of its own, so its trigger and bounds are separate from
        // the sensor and its box on the weapon object.
        engine::GameObject& hitBox = engine::GameObject::Create("HitBox", &object.GetTransform());
        hitBox.AddComponent<MeleeWeaponHitTrigger>().hitBounds = settings.hitBox;
        weapon = &blade;
    } else {
        Pose(object.AddComponent<RangeWeaponAnimationController>(), settings);
        ProjectileWeapon* gun = nullptr;
        // Only this class takes the burst values and all spawn points. Any class other than Melee
        // and MultipleRange becomes a RangeWeapon.
        if (settings.weaponClass == WeaponSettings::Class::MultipleRange) {
            auto& burst = object.AddComponent<MultipleProjectileRangeWeapon>();
            burst.burstPeriod = Ticker(settings.burstPeriod);
            burst.projectilesPerBurst = settings.projectilesPerBurst;
            burst.delayBetweenProjectiles = settings.delayBetweenProjectiles;
            burst.projectileSpawnPoints = SpawnPoints(object, settings);
            gun = &burst;
        } else {
            auto& single = object.AddComponent<RangeWeapon>();
            // The settings must hold at least one spawn point here, as front() needs an element.
            // With several, the first is the muzzle.
            single.projectileSpawnPoint = SpawnPoints(object, settings).front();
            gun = &single;
        }
        // Fields common to both kinds of gun, set through the base class so that the two branches
        // above need only their own.
        gun->projectileType = settings.projectileType;
        gun->projectileSpeed = settings.projectileSpeed;
        gun->firePeriod = Ticker(settings.firePeriod);
        gun->startAttackWithoutDelay = settings.startAttackWithoutDelay;
        gun->knockbackEffectMultiplier = settings.knockbackEffectMultiplier;
        gun->model.Reset(&model);
        weapon = gun;
    }
    weapon->weaponType = settings.type;
    weapon->damageLayers = ResolveLayers(settings.damageLayers, heroName + " " + CombatTypeNames::Name(settings.type));
    weapon->useDamageStat = settings.useDamageStat;
    weapon->weaponDamage = settings.weaponDamage;
    // The sensor added above becomes one of the weapon's interactors; this holds for melee weapons
    // and guns alike.
    weapon->interactorBehaviours.emplace_back(&sensor);
}

} // namespace

WeaponController* HeroWeaponsBuilder::Build(Character& hero, const HeroWeaponsSettings& settings) {
    // The given settings are not applied in this case, so calling again does not reconfigure a
    // hero who is already armed.
    if (auto* existing = hero.GetComponent<WeaponController>()) return existing;
    engine::GameObject* holder = hero.weaponsHolder.Get();
    // Checked before anything is added: the hero is left without a controller, and a later call
    // can try again once there is a holder.
    if (holder == nullptr) {
        engine::Log::Error("HeroWeaponsBuilder: " + hero.GetGameObject().Name() + " has no weapons holder; it gets no weapons");
        return nullptr;
    }
    engine::Runtime& runtime = engine::Runtime::Current();
    // Every weapon exists, configured, before the first of them is created (guns read the controller's reach).
    runtime.BeginDeferredActivation();
    auto& controller = hero.GetGameObject().AddComponent<WeaponController>();
    controller.weaponsHolder.Reset(holder);
    controller.defaultWeapon = settings.defaultWeapon;
    controller.weaponCheckPosition = settings.weaponCheckPosition;
    controller.weaponCheckRadius = settings.weaponCheckRadius;
    for (const WeaponSettings& weapon : settings.weapons) BuildWeapon(*holder, weapon, hero.GetGameObject().Name());
    // Comes after the loop so that models, muzzles and hit boxes get the hero layer too. A
    // negative number means the layer name is unknown, and the objects then keep their layers.
    if (int heroLayer = engine::LayerMask::NameToLayer(LayerTable::Hero); heroLayer >= 0) holder->SetLayerRecursively(heroLayer);
    runtime.EndDeferredActivation();
    hero.weaponController.Reset(&controller);
    // Has to follow the end of the deferral, so that it does not run on weapons still held back.
    // Interactions start off; HeroWeaponsInstaller switches the check on when the party is already
    // fighting.
    controller.Initialize(true);
    return &controller;
}
