/*
 * Turns each hero's JSON file into a prefab in the registry. Register loads the files, with Read
 * filling and checking a HeroUnitSettings, then finds the animator controller and checks the skill
 * triggers before RegisterTemplate stores the prefab. The prefab is a builder function that owns
 * copies of its settings and stats and shares the controller and looks, so it can run long after
 * Register has returned. A hero that fails a check is logged and left out while the others go on.
 */
#include "heroes/HeroUnitTemplates.h"

#include <algorithm>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "foundation/ContentColorReader.h"
#include "foundation/DamageableHealthBar.h"
#include "foundation/ContentFile.h"
#include "heroes/Character.h"
#include "heroes/CharacterAnimatorController.h"
#include "foundation/DamageableEmissionChangeEffectController.h"
#include "heroes/CharacterDamageable.h"
#include "heroes/CharacterInteractionController.h"
#include "heroes/CharacterNavigationController.h"
#include "heroes/CharacterRespawnCooldown.h"
#include "heroes/CharacterStatsController.h"
#include "heroes/HeroTypeNames.h"
#include "heroes/LayerTable.h"

using engine::ContentLimit;

// Problems are collected instead of ending the read at the first one, so a single run reports them
// all. When the result is false, `out` may be partly filled and should not be used.
bool HeroUnitTemplates::Read(const engine::OrderedJson& json, const std::string& fileName, const CharacterData& hero,
                             HeroUnitSettings& out, std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    out.type = HeroTypeNames::Find(r.StringRequired("type"));
    // An unknown name becomes None in Find and is caught here as well, as long as the hero itself
    // has a known type.
    if (out.type != hero.CharacterType())
        r.AddError("type", "must be " + std::string(HeroTypeNames::Name(hero.CharacterType())) + ", the hero of this file");
    out.templateName = r.StringRequired("template");
    // The prefab is registered under this name, so a different spelling would leave the hero's own
    // `prefab` name without a template.
    if (out.templateName != hero.prefab)
        r.AddError("template", "must be \"" + hero.prefab + "\", the unit template named in heroes.json");
    out.color = ContentColorReader::Read(r, "color", out.color);
    engine::ContentReader agent = r.Child("agent");
    out.agentRadius = agent.FloatRequired("radius", ContentLimit::AboveUpTo(0, 10));
    out.agentHeight = agent.FloatRequired("height", ContentLimit::AboveUpTo(0, 20));
    out.acceleration = agent.FloatRequired("acceleration", ContentLimit::Above(0));
    out.angularSpeed = agent.FloatRequired("angularSpeed", ContentLimit::Above(0));
    agent.RejectUnknownFields();
    engine::ContentReader collider = r.Child("collider");
    out.colliderRadius = collider.FloatRequired("radius", ContentLimit::AboveUpTo(0, 10));
    out.colliderHeight = collider.FloatRequired("height", ContentLimit::AboveUpTo(0, 20));
    collider.RejectUnknownFields();
    engine::ContentReader health = r.Child("health");
    out.healCooldown = health.FloatRequired("healCooldown", ContentLimit::AtLeast(0));
    out.healSpeed = health.FloatRequired("healSpeed", ContentLimit::AtLeast(0));
    health.RejectUnknownFields();
    engine::ContentReader animation = r.Child("animation");
    out.animatorController = animation.StringRequired("controller");
    out.animationSpeedMultiplier = animation.Float("speedMultiplier", 1.0f, ContentLimit::Above(0));
    out.skillTriggers = animation.StringList("skills");
    if (out.skillTriggers.size() != 2) animation.AddError("skills", "a hero has two skills");
    animation.RejectUnknownFields();
    // The stats come from the hero's definition and not from this file, but the unit's health
    // takes its maximum from them, so a hero without MaxHealth is refused here.
    if (hero.GetTemplateStat(Kelvo::StatsController::StatType::MaxHealth) == nullptr)
        r.AddError(nullptr, "the hero's definition has no MaxHealth stat");
    r.RejectUnknownFields();
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    return r.Ok();
}

namespace {
// Every skill trigger must be a trigger of the controller, or the skill's animation never starts.
bool CheckSkillTriggers(const HeroUnitSettings& settings, const engine::AnimatorController& controller,
                        const std::string& fileName) {
    // The loop runs on after a failure, so every wrong trigger is logged.
    bool ok = true;
    for (const std::string& trigger : settings.skillTriggers) {
        int index = controller.FindParameter(engine::Animator::StringToHash(trigger));
        // A negative index means the controller has no such parameter. One that exists with
        // another type, such as a bool, is refused too.
        if (index < 0 || controller.Parameters()[static_cast<size_t>(index)].type != engine::AnimatorParameterType::Trigger) {
            engine::Log::Error(fileName + ": animation.skills: \"" + trigger + "\" is not a trigger of " +
                               settings.animatorController);
            ok = false;
        }
    }
    return ok;
}
} // namespace

int HeroUnitTemplates::Register(const std::vector<CharacterData>& heroes, const std::string& folder) {
    int registered = 0;
    // The heroes share their controller files: each is read once (a broken one is reported once).
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers;
    // Loaded once and shared by all the prefabs registered below.
    const auto looks = std::make_shared<const UnitLooks>(UnitLooks::Load());
    for (const CharacterData& hero : heroes) {
        std::string fileName = folder + std::string(HeroTypeNames::Name(hero.CharacterType())) + ".json";
        HeroUnitSettings settings;
        bool read = ContentFile::Load(fileName, "the unit template", settings,
                                      [&hero](const engine::OrderedJson& json, const std::string& file,
                                              HeroUnitSettings& out, std::vector<std::string>& errors) {
                                          return Read(json, file, hero, out, errors);
                                      });
        if (!read) continue;
        auto cached = controllers.find(settings.animatorController);
        // A failed load is stored as null, so later heroes with the same controller do not read
        // the file again; each of them is still refused below.
        if (cached == controllers.end())
            cached = controllers
                         .emplace(settings.animatorController,
                                  engine::AnimatorController::Load(settings.animatorController).controller)
                         .first;
        const std::shared_ptr<const engine::AnimatorController>& controller = cached->second;
        // The null test has to come first, because CheckSkillTriggers receives the dereferenced
        // controller.
        if (controller == nullptr || !CheckSkillTriggers(settings, *controller, fileName)) {
            engine::Log::Error(fileName + ": the unit template not loaded");
            continue;
        }
        // A hero in an enemy's hue is a look fault, not a broken unit: it is reported and still registered.
        if (std::string problem = looks->HeroColorProblem(settings.color); !problem.empty())
            engine::Log::Error(fileName + ": color: " + problem);
        RegisterTemplate(settings, hero, controller, looks);
        ++registered;
    }
    return registered;
}

void HeroUnitTemplates::RegisterTemplate(const HeroUnitSettings& settings, const CharacterData& hero,
                                         std::shared_ptr<const engine::AnimatorController> controller,
                                         std::shared_ptr<const UnitLooks> looks) {
    // Copied, because the builder below outlives the caller's hero data.
    std::vector<Kelvo::StatsController::Stat> stats = hero.templateStats;
    // The builder dereferences the looks without a test, so a missing one is replaced by a
    // default-made UnitLooks.
    if (looks == nullptr) looks = std::make_shared<const UnitLooks>();
    engine::PrefabRegistry::Register(engine::Prefab(settings.templateName, [settings, stats, controller, looks](engine::GameObject& root) {
        engine::Transform& transform = root.GetTransform();
        // Stats first: the health reads its maximum from them when it is created.
        root.AddComponent<CharacterStatsController>().stats = stats;
        auto& health = root.AddComponent<CharacterDamageable>();
        health.healCooldown = settings.healCooldown;
        health.healSpeed = settings.healSpeed;
        auto& collider = root.AddComponent<engine::CapsuleCollider>();
        collider.SetRadius(settings.colliderRadius);
        collider.SetHeight(settings.colliderHeight);
        // The centre at half the height puts the capsule's lower end at the root's origin: a
        // height of 1.8 gives a centre of 0.9.
        collider.SetCenter({0.0f, settings.colliderHeight * 0.5f, 0.0f});
        auto& body = root.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so the hero's position is left to the navigation agent
        // and not to forces.
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        agent.SetRadius(settings.agentRadius);
        agent.SetHeight(settings.agentHeight);
        agent.SetAcceleration(settings.acceleration);
        agent.SetAngularSpeed(settings.angularSpeed);
        // A walking squad pushes through the enemies that crowd it instead of being held in place by them.
        agent.SetPushesThroughCrowd(true);
        root.AddComponent<CharacterNavigationController>();
        root.AddComponent<CharacterInteractionController>();
        auto& character = root.AddComponent<Character>();
        character.CharacterType = settings.type;
        // The bar sits half a metre over the top of the capsule: a height of 1.8 puts it at 2.3.
        DamageableHealthBar::AttachTo(root, DamageableHealthBar::Side::Hero, settings.colliderHeight + 0.5f);

        engine::GameObject& model = engine::GameObject::Create("Model", &transform);
        model.AddComponent<engine::Animator>(controller);
        model.AddComponent<CharacterAnimatorController>().animationSpeedMultiplier = settings.animationSpeedMultiplier;
        // Every hero wears the same suit (the hero silhouette) in its own colour, standing on the ground.
        const std::vector<engine::Renderer*> bodyParts = looks->BuildBody(
            model.GetTransform(), UnitLooks::HeroSilhouette, settings.color, settings.colliderRadius, settings.colliderHeight);
        // The character keeps the first body part alone. The test for an empty list is needed
        // because front() has no valid result there, and the cast leaves null when that part is no
        // MeshRenderer.
        character.skinnedMeshRenderer = bodyParts.empty() ? nullptr : dynamic_cast<engine::MeshRenderer*>(bodyParts.front());
        looks->AddShadow(transform, settings.colliderRadius);
        // Each hit flashes the hero's body red, so a hero under attack stands out from the crowd.
        auto& flash = root.AddComponent<DamageableEmissionChangeEffectController>();
        // All the body parts flash, not just the one the character keeps.
        for (engine::Renderer* renderer : bodyParts) flash.renderers.emplace_back(renderer);
        flash.hitColor = engine::Color(1.0f, 0.25f, 0.2f, 1.0f);
        engine::GameObject& head = engine::GameObject::Create("Head", &transform);
        // The head point lies at nine tenths of the capsule: 1.8 for a height of 2.
        head.GetTransform().SetLocalPosition({0.0f, settings.colliderHeight * 0.9f, 0.0f});
        character.head = &head.GetTransform();
        character.weaponsHolder = &engine::GameObject::Create("Weapons", &transform);
        // The layer is set last, so that the recursion reaches the Model, Head and Weapons
        // children made above. A negative result means that no layer has that name, and the
        // objects then keep the layer they have.
        if (int heroLayer = engine::LayerMask::NameToLayer(LayerTable::Hero); heroLayer >= 0)
            root.SetLayerRecursively(heroLayer);
    }));
}

// This template takes no settings from content files, so it can be registered independently of
// Register.
void HeroUnitTemplates::RegisterCooldownTemplate() {
    engine::PrefabRegistry::Register(engine::Prefab(CooldownTemplate, [](engine::GameObject& root) {
        root.AddComponent<CharacterRespawnCooldown>();
    }));
}
