#pragma once
// What the hero side needs of a hero's two skills: the level rewards unlock and upgrade them and pass the hero's
// level on, and the report lists them. The combat work's SkillsController implements it on the hero's object.
#include <string>
#include <vector>

/// One skill as the report shows it.
struct SkillReportEntry {
    std::string type;          ///< the skill's class name
    int level = 0;             ///< 0 locked, 1 unlocked, 2 upgraded
    bool unlocked = false;
    float cooldownLeft = 0.0f; ///< [Units: s] 0 for a ready or passive skill
};

class ICharacterSkills {
public:
    virtual ~ICharacterSkills() = default;

    virtual void UnlockFirstSkill() = 0;
    virtual void UnlockSecondSkill() = 0;
    /// 0: the first skill, any other value the second.
    virtual void SkillLevelUp(int skillId) = 0;
    /// The active skills' values follow the hero's level.
    virtual void SetLevel(int level) = 0;
    /// The first, then the second skill (a missing one is left out).
    virtual std::vector<SkillReportEntry> SkillStates() const = 0;
};
