#pragma once
// The meta subsystem's scene builder: the daily gift, the daily and weekly quests and the main quest chain on
// their save slots, and the first-run sequence, which it hands to the roster.
#include "engine/core/Handle.h"
#include "foundation/GameSceneRoot.h"
#include "heroes/HeroesScene.h"

class DailyGiftsManager;
class DailyWeeklyQuestsManager;
class OnBoardSequenceManager;
class QuestManager;

class MetaScene {
public:
    struct Objects {
        engine::Handle<DailyGiftsManager> dailyGifts;
        engine::Handle<DailyWeeklyQuestsManager> dailyWeeklyQuests;
        engine::Handle<QuestManager> quests;
        engine::Handle<OnBoardSequenceManager> onBoarding;
    };

    static Objects Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes);
};
