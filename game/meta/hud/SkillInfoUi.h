#pragma once
// The skill popup of the hero upgrade menu: name, description, what the upgrade adds, and stars for the
// skill's level; the upgrade part is dimmed until the skill is upgraded.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterSkill;

class SkillInfoUi : public engine::Component {
public:
    engine::Handle<engine::ui::Text> skillNameText;
    engine::Handle<engine::ui::Text> skillDescriptionText;
    engine::Handle<engine::ui::Text> upgradeDescriptionText1;
    engine::Handle<engine::ui::Image> upgradeBg1;
    std::vector<engine::Handle<engine::ui::Image>> starImages;
    float fadeOutAlpha = 0.4f;
    std::vector<engine::Handle<engine::GameObject>> stars;
    engine::Handle<engine::ui::Button> closeButton;
    engine::Handle<engine::GameObject> upgradeLock;
    engine::Handle<engine::GameObject> upgradeUnlock;

    /// Skill levels: 0 locked, 1 unlocked, 2 upgraded.
    void Init(const CharacterSkill& skill, int skillLevel);

protected:
    void OnCreate() override;
};
