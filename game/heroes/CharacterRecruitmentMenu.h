#pragma once
// The pub's recruitment screen. Only what its save adapter uses is declared here; the pub's own work completes
// it (the hero-switch countdown then lives in its Timer).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "heroes/CharacterPubCard.h"

class CharacterRecruitmentMenu : public engine::Component {
public:
    static constexpr int REQUIRED_BONUS_AMOUNT = 10;

    std::vector<engine::Handle<CharacterPubCard>> cards;
    int bonus = 0;

    virtual void SetBonus(int value) { bonus = value; }
    /// Seconds left on the hero-switch countdown.
    virtual float HeroSwitchRemainingTime() const { return _heroSwitchRemaining; }
    virtual void SetHeroSwitchRemainingTime(float seconds) { _heroSwitchRemaining = seconds; }

private:
    float _heroSwitchRemaining = 0.0f;
};
