#pragma once
// Reward icons that fly to the wallet counter. Declared empty so the wallet can hold a reference;
// the reward-icon work completes it.
#include "engine/core/Component.h"

class FlyingResourceIconAnimator : public engine::Component {};
