#pragma once
// Reward icons that fly to the wallet counter. Declared empty, in the foundation, so the wallet can hold a
// reference; the world's reward-icon work derives the animator from it.
#include "engine/core/Component.h"

class FlyingResourceIconAnimator : public engine::Component {};
