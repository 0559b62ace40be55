#pragma once
// The meta subsystem's scene builder: the daily gift, the daily and weekly quests and the main quest chain on
// their save slots (the chain from content/main_quests.json, its HUD panel and the report's "quests" section),
// and the first-run sequence, which it hands to the roster.
#include "engine/core/Handle.h"
#include "foundation/GameSceneRoot.h"
#include "heroes/HeroesScene.h"

class DailyGiftsManager;
class DailyWeeklyQuestsManager;
class OnBoardSequenceManager;
class QuestManager;
class UiRoot;
class UnlockScreen;

class MetaScene {
public:
    struct Objects {
        engine::Handle<DailyGiftsManager> dailyGifts;
        engine::Handle<DailyWeeklyQuestsManager> dailyWeeklyQuests;
        engine::Handle<QuestManager> quests;
        engine::Handle<OnBoardSequenceManager> onBoarding;
    };

    /// With `ui` the quest panel joins its HUD; `unlockScreen` presents the quests button when the quest centre is
    /// built. Call it once the world and its enemy groups exist: the chain's targets are found among them.
    static Objects Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes,
                         UiRoot* ui = nullptr, UnlockScreen* unlockScreen = nullptr);
    /// Binds every quest-centre building of the scene to the chain.
    static void ConnectQuestCenter(QuestManager& quests);
};
