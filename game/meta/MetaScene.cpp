#include "meta/MetaScene.h"

#include "engine/core/GameObject.h"
#include "heroes/CharactersManager.h"
#include "meta/DailyGiftsManager.h"
#include "meta/DailyWeeklyQuestsManager.h"
#include "meta/OnBoardSequenceManager.h"
#include "meta/QuestManager.h"
#include "meta/save/DailyGiftsPDB.h"
#include "meta/save/DailyWeeklyQuestManagerPDB.h"
#include "meta/save/QuestManagerPDB.h"

MetaScene::Objects MetaScene::Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes) {
    Objects objects;
    auto& onBoarding = engine::GameObject::Create("OnBoardSequenceManager").AddComponent<OnBoardSequenceManager>();
    if (CharactersManager* roster = heroes.roster.Get()) roster->onBoardSequenceManager.Reset(&onBoarding);
    objects.onBoarding.Reset(&onBoarding);
    objects.dailyGifts.Reset(
        GameSceneRoot::AddSaved<DailyGiftsManager, DailyGiftsPDB>(foundation, SaveFormat::DailyGiftsId));
    objects.dailyWeeklyQuests.Reset(GameSceneRoot::AddSaved<DailyWeeklyQuestsManager, DailyWeeklyQuestManagerPDB>(
        foundation, SaveFormat::DailyWeeklyQuestManagerId));
    objects.quests.Reset(GameSceneRoot::AddSaved<QuestManager, QuestManagerPDB>(foundation, SaveFormat::QuestManagerId));
    return objects;
}
