#pragma once
// The Scientist's chemical bomb: the bomb shows in the hand at the start and is lobbed near the target; the
// upgrade widens its explosion.
#include "combat/skills/ProjectileSkill.h"

class ScientistChemicalBomb2 : public ProjectileSkill {
public:
    STRANDED_SKILL_TYPE(ScientistChemicalBomb2)

    engine::Handle<engine::GameObject> chemicalBombModel;
    /// [Units: m] the upgraded bomb's radius.
    float rangeIncreaseRatio = 3.0f;

    void SkillAnimStart() override;
    void OnSkillUse() override;
};
