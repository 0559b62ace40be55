#pragma once
// A hero's level rewards as the roster and the hero unit call them. The level-up work's
// CharacterLevelController implements it on the hero's object.

class ICharacterLevelRewards {
public:
    virtual ~ICharacterLevelRewards() = default;
    /// (Re)applies the rewards of the hero's current level to its stats.
    virtual void ManageLevelRewardUpgrades() = 0;
};
