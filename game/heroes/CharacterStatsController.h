#pragma once
// A hero's stats (MaxHealth, Damage, DamageReduction, ...). Training, party-wide effects and level rewards
// add their modifiers here, each under its own source.
#include "foundation/StatsController.h"

class CharacterStatsController : public Kelvo::StatsController::StatsController {};
