/*
 * Assembles the meta managers and returns handles to them. Each saved manager is created through
 * GameSceneRoot under its own save id, while the first-run sequence is a plain component linked to
 * the roster when there is one. The quest manager then receives its chain, unlock screen, panel,
 * building hooks and report section, in that order.
 */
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
#include "engine/core/Runtime.h"
#include "foundation/GameReport.h"
#include "meta/MainQuestContent.h"
#include "meta/QuestPanelUI.h"
#include "world/Building.h"
#include "world/QuestCenterBuildingButtonUnlocker.h"
#include "world/UnlockByResource.h"
#include "world/UnlockScreen.h"

MetaScene::Objects MetaScene::Build(const GameSceneRoot::Objects& foundation, const HeroesScene::Objects& heroes,
                                    UiRoot* ui, UnlockScreen* unlockScreen) {
    Objects objects;
    auto& onBoarding = engine::GameObject::Create("OnBoardSequenceManager").AddComponent<OnBoardSequenceManager>();
    if (CharactersManager* roster = heroes.roster.Get()) roster->onBoardSequenceManager.Reset(&onBoarding);
    objects.onBoarding.Reset(&onBoarding);
    objects.dailyGifts.Reset(
        GameSceneRoot::AddSaved<DailyGiftsManager, DailyGiftsPDB>(foundation, SaveFormat::DailyGiftsId));
    objects.dailyWeeklyQuests.Reset(GameSceneRoot::AddSaved<DailyWeeklyQuestsManager, DailyWeeklyQuestManagerPDB>(
        foundation, SaveFormat::DailyWeeklyQuestManagerId));
    objects.quests.Reset(GameSceneRoot::AddSaved<QuestManager, QuestManagerPDB>(foundation, SaveFormat::QuestManagerId));
    if (QuestManager* quests = objects.quests.Get()) {
        MainQuestContent content;
        // The chain is filled before the panel and the buildings are connected to it. A failed
        // load marks the manager as not built, yet the rest of the wiring still runs.
        if (MainQuestContent::Load(content)) content.ApplyTo(*quests);
        else GameSceneRoot::MarkNotBuilt(quests, MainQuestContent::DefaultFile);
        quests->unlockScreen.Reset(unlockScreen);
        if (ui != nullptr) QuestPanelUI::Build(*ui, *quests);
        ConnectQuestCenter(*quests);
        engine::Handle<QuestManager> handle(quests);
        // The section may be asked for after the manager is gone, so the lambda holds a handle and
        // falls back to a default JSON value.
        GameReport::Current().AddSection("quests", [handle] {
            engine::OrderedJson section = engine::OrderedJson::object();
            section["main"] = handle ? handle->Report() : engine::OrderedJson();
            return section;
        });
    }
    return objects;
}

// Call it once per scene, since each call adds another unlocker and subscription to every matching
// building. A building without an UnlockByResource has no completion event and is skipped.
void MetaScene::ConnectQuestCenter(QuestManager& quests) {
    for (Building* building : engine::FindObjectsOfType<Building>(true)) {
        if (building->buildingType != BuildingType::QuestCenter) continue;
        UnlockByResource* cost = building->unlockByResource.Get();
        if (cost == nullptr) continue;
        auto& unlocker = building->GetGameObject().AddComponent<QuestCenterBuildingButtonUnlocker>();
        unlocker.questManager.Reset(&quests);
        engine::Handle<QuestCenterBuildingButtonUnlocker> handle(&unlocker);
        cost->OnCompletedForFirstTime.Subscribe(unlocker, [handle] {
            if (QuestCenterBuildingButtonUnlocker* u = handle.Get()) u->UnlockQuestButton();
        });
    }
}
