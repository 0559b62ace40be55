#pragma once
// A taker placed in scenes for a boat to be paid for; it pays as any taker does.
#include "world/ResourceTaker.h"

class ResourceTakerBoat : public ResourceTaker {};
