/*
 * Fills the skill popup from a skill and its level, and lets the close button hide it. Init sets
 * every level-dependent part each time, so one popup can be reused for different skills.
 */
#include "meta/hud/SkillInfoUi.h"

#include "combat/skills/CharacterSkill.h"

void SkillInfoUi::OnCreate() {
    if (engine::ui::Button* close = closeButton.Get()) {
        // The click handler holds a handle and not a raw pointer, so a click after the popup is
        // destroyed does nothing.
        engine::Handle<engine::GameObject> popup(&GetGameObject());
        close->OnClick().Subscribe(*this, [popup] {
            if (engine::GameObject* o = popup.Get()) o->SetActive(false);
        });
    }
}

void SkillInfoUi::Init(const CharacterSkill& skill, int skillLevel) {
    if (engine::GameObject* o = upgradeUnlock.Get()) o->SetActive(skillLevel > 1);
    // The exact opposite of the line above: levels 0 and 1 show the lock, level 2 and up the
    // unlocked mark.
    if (engine::GameObject* o = upgradeLock.Get()) o->SetActive(skillLevel < 2);
    float alpha = skillLevel < 2 ? fadeOutAlpha : 1.0f;
    if (engine::ui::Text* t = upgradeDescriptionText1.Get()) t->SetAlpha(alpha);
    if (engine::ui::Image* i = upgradeBg1.Get()) i->SetAlpha(alpha);
    for (const auto& handle : starImages)
        if (engine::ui::Image* i = handle.Get()) i->SetAlpha(alpha);
    if (engine::ui::Text* t = skillNameText.Get()) t->SetText(skill.skillName);
    if (engine::ui::Text* t = skillDescriptionText.Get()) t->SetText(skill.skillDescription);
    if (engine::ui::Text* t = upgradeDescriptionText1.Get()) t->SetText(skill.upgradeDescription);
    // Level 2 lights the stars at index 0 and 1; level 0 lights none.
    for (size_t k = 0; k < stars.size(); ++k)
        if (engine::GameObject* o = stars[k].Get()) o->SetActive(static_cast<int>(k) < skillLevel);
}
