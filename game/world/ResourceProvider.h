#pragma once
// A resource node. Declared empty so the catalogue can name it; the resource-node work completes it.
#include "engine/core/Component.h"

class ResourceProvider : public engine::Component {};
