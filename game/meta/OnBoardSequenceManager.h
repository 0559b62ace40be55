#pragma once
// The first-run story sequence. Only the two flags the roster's save record carries are declared (in its base);
// the first-run sequence's own work completes it.
#include "foundation/Singleton.h"
#include "heroes/OnBoardSequenceState.h"

class OnBoardSequenceManager : public Singleton<OnBoardSequenceManager, OnBoardSequenceState> {};
