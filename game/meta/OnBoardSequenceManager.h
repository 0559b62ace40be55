#pragma once
// The first-run story sequence. Only the two flags the roster's save record carries are declared here; the
// first-run sequence's own work completes it.
#include "foundation/Singleton.h"

class OnBoardSequenceManager : public Singleton<OnBoardSequenceManager> {
public:
    bool onBoardSequenceFinished = false;
    bool isStoryIntroWatched = false;
};
