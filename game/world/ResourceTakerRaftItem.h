#pragma once
// A taker placed in scenes for a part of a raft to be paid for; it pays as any taker does.
#include "world/ResourceTaker.h"

class ResourceTakerRaftItem : public ResourceTaker {};
