#pragma once
// Marks an area of a scene where upgrades are bought; it has no behaviour of its own.
#include "engine/core/Component.h"

class UpgradeArea : public engine::Component {};
