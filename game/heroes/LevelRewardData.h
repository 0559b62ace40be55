#pragma once
// One row of the heroes' shared level reward table: what a hero gains when it reaches a level.
#include <string>

enum class LevelRewardType {
    HpIncrease = 0,
    UnlockSecondSkill = 1,
    DamageIncrease = 2,
    FirstSkillLevelUp = 3,
    SecondSkillLevelUp = 4,
};

struct LevelRewardData {
    LevelRewardType type = LevelRewardType::HpIncrease;
    /// Shown by the level-up menu: holds "{value}" or "{skill}".
    std::string descriptionFormat;
    /// The hero level at which the row applies.
    int unlockLevel = 0;
    /// For the two stat kinds, a fraction: 0.1 is +10 %.
    float value = 0.0f;
};
