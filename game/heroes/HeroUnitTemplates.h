#pragma once
// The hero unit templates: one content file per hero (content/units/<Type>.json) with its agent, collider,
// health regeneration, look and animation controller; the base stats come from the hero's definition
// (content/heroes.json). Each becomes a registered prefab under the definition's template name.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "foundation/looks/UnitLooks.h"
#include "heroes/CharacterData.h"

struct HeroUnitSettings {
    ECharacterType type = ECharacterType::None;
    std::string templateName;
    engine::Color color = engine::Color::White();
    float agentRadius = 0.45f;      ///< [Units: m] [Limit: > 0]
    float agentHeight = 1.8f;       ///< [Units: m] [Limit: > 0]
    float acceleration = 16.0f;     ///< [Units: m/s^2] [Limit: > 0]
    float angularSpeed = 720.0f;    ///< [Units: degrees/s] [Limit: > 0]
    float colliderRadius = 0.45f;   ///< [Units: m] [Limit: > 0]
    float colliderHeight = 1.8f;    ///< [Units: m] [Limit: > 0]
    float healCooldown = 3.0f;      ///< [Units: s] [Limit: >= 0]
    float healSpeed = 5.0f;         ///< [Units: health/s] [Limit: >= 0]
    std::string animatorController = "anim/hero.json";
    float animationSpeedMultiplier = 1.0f;  ///< [Limit: > 0]
    /// The trigger names of the hero's two skills (triggers of the controller).
    std::vector<std::string> skillTriggers;
};

class HeroUnitTemplates {
public:
    static constexpr const char* DefaultFolder = "units/";
    static constexpr const char* CooldownTemplate = "RespawnCooldown";

    /// Reads one unit file and checks it against its hero's definition.
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, const CharacterData& hero,
                     HeroUnitSettings& out, std::vector<std::string>& errors);
    /// Loads the unit file of every definition and registers its prefab; a hero whose file or controller is
    /// broken gets no template (logged). Returns how many were registered.
    static int Register(const std::vector<CharacterData>& heroes, const std::string& folder = DefaultFolder);
    /// The template of one hero, built from its settings, definition stats and controller; its body takes
    /// the hero silhouette of `looks` (a plain body without).
    static void RegisterTemplate(const HeroUnitSettings& settings, const CharacterData& hero,
                                 std::shared_ptr<const engine::AnimatorController> controller,
                                 std::shared_ptr<const UnitLooks> looks = nullptr);
    /// The respawn countdown's template (a bare countdown).
    static void RegisterCooldownTemplate();
};
