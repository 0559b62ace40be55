#pragma once
// Turns a hero unit's level into its level rewards: the first skill at once, the per-level attack and health
// increments, the rows of the shared level reward table reached so far (each applied once per unit) and the
// active skills' values for the level. A new unit starts again from the first row.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "heroes/ICharacterLevelRewards.h"
#include "heroes/LevelRewardData.h"

class Character;

class CharacterLevelController : public engine::Component, public ICharacterLevelRewards {
public:
    engine::Handle<Character> character;
    /// Rows of the table applied to this unit; -1 before the first application.
    int unlockedCount = -1;

    void ManageLevelRewardUpgrades() override;
    /// The shared table (the training manager's; an empty table when there is none).
    static const std::vector<LevelRewardData>& Table();

private:
    std::string LevelSource() const { return GetGameObject().Name() + "OnLevelUp"; }
};
