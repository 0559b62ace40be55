#pragma once
// What the roster knows of the first-run story sequence: the two flags its save record carries. The
// sequence's manager (`OnBoardSequenceManager`, in meta) derives from it; the meta builder hands it to the
// roster.
#include "engine/core/Component.h"

class OnBoardSequenceState : public engine::Component {
public:
    bool onBoardSequenceFinished = false;
    bool isStoryIntroWatched = false;
};
