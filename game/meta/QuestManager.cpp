/*
 * Runs the main chain as a loop: choose a quest, bring its progress up to date with the world,
 * listen to one event source, then claim and choose again. Events reach IncreaseProgress or
 * SetProgress, and the step from incomplete to complete drops the subscription and shows the
 * reward. At most one subscription is held, in _unsubscribe, and SetQuest releases it before
 * switching. Callbacks and routines hold handles instead of raw pointers, since their objects may
 * be destroyed in the meantime.
 */
#include "meta/QuestManager.h"

#include <algorithm>

#include "combat/EnemyManager.h"
#include "combat/OneTimeEnemySpawner.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "foundation/GameManager.h"
#include "foundation/MenuManager.h"
#include "foundation/PlayerLevelManager.h"
#include "foundation/ResourceManager.h"
#include "heroes/CharactersManager.h"
#include "meta/DailyWeeklyQuestsManager.h"
#include "meta/QuestPanelUI.h"
#include "world/EnvironmentManager.h"
#include "world/UnlockByResource.h"
#include "world/UnlockScreen.h"
#include "world/UnlockableProp.h"

// The chain must be filled before this runs, because saved entries are matched against the quests
// present now. A quest without a saved entry keeps its current progress.
void QuestManager::Initialize(const SerializedDictionary<std::int32_t, QuestData::ProgressData>& saved) {
    for (QuestData& quest : quests)
        if (const auto* progress = saved.Find(quest.questId)) quest.progressData = *progress;
    InitializeDefault();
}

// The panel must be in questPanelUI at the first call: _initialized is set even without a panel,
// so later calls do not wire its buttons.
void QuestManager::InitializeDefault() {
    FindAndSetNextQuest();
    if (!_initialized) {
        _initialized = true;
        if (QuestPanelUI* panel = questPanelUI.Get()) {
            engine::Handle<QuestManager> self(this);
            if (engine::ui::Button* claim = panel->claimRewardButton.Get())
                claim->OnClick().Subscribe(*this, [self] {
                    if (QuestManager* manager = self.Get()) manager->ClaimReward();
                });
            if (engine::ui::Button* button = panel->questButton.Get())
                button->OnClick().Subscribe(*this, [self] {
                    if (QuestManager* manager = self.Get()) manager->PanToTarget();
                });
        }
    }
    // Runs after the choice, because SetQuest may have raised the current quest's progress. It
    // covers the whole chain so that objects of quests finished in earlier sessions come back on.
    for (QuestData& quest : quests) quest.RefreshActivateObjects();
}

// Quests under way win over earlier untouched ones. With requirements 5, 3 and 4 and progress 5
// (claimed), 0 and 2, the first pass takes index 2; once that is claimed, the second pass takes
// index 1. ResolveTargets is tested last, so targets are looked up only for quests that otherwise
// qualify.
void QuestManager::FindAndSetNextQuest() {
    int chosen = -1;
    for (size_t i = 0; i < quests.size() && chosen < 0; ++i) {
        QuestData& quest = quests[i];
        if (quest.progressData.progress >= 1 && (!quest.IsCompleted() || !quest.progressData.isRewardClaimed) &&
            quest.ResolveTargets())
            chosen = static_cast<int>(i);
    }
    for (size_t i = 0; i < quests.size() && chosen < 0; ++i)
        if (quests[i].progressData.progress == 0 && quests[i].ResolveTargets()) chosen = static_cast<int>(i);
    if (chosen < 0) engine::Log::Info("no more quests!");
    SetQuest(chosen);
}

// The old subscription goes first, while the old quest is still current, so its events cannot
// count towards the new one. The hint timer and its shown flag start afresh for each quest.
void QuestManager::SetQuest(int index) {
    Unsubscribe();
    handPointerTimer.ResetTimer();
    _currentQuest = index >= 0 && index < static_cast<int>(quests.size()) ? index : -1;
    _handPointerShownFlag = false;
    QuestPanelUI* panel = questPanelUI.Get();
    if (panel != nullptr) panel->HideHandPointer();
    QuestData* quest = CurrentQuest();
    if (quest == nullptr) {
        if (panel != nullptr) panel->GetGameObject().SetActive(false);
        return;
    }
    if (panel != nullptr) panel->GetGameObject().SetActive(true);

    // Events raised before the quest became current were not heard, so progress is first read from
    // the world's present state where that is possible.
    int& progress = quest->progressData.progress;
    switch (quest->questTypeData.questType) {
        case QuestType::UnlockProp: {
            const UnlockByResource* cost = quest->unlockableProp ? quest->unlockableProp->unlockByResource.Get() : nullptr;
            if (progress <= 0 && cost != nullptr && cost->IsCompleted()) progress = 1;
            break;
        }
        case QuestType::CollectResources:
            // The wallet's content replaces the saved count. For a quest of 10, holding 7 starts
            // it at 7, and holding 25 starts it at 10, already complete.
            if (ResourceManager* wallet = ResourceManager::Instance())
                progress = std::min(std::max(0, wallet->GetResourceAmount(quest->collectableType)), quest->requiredAmount);
            break;
        case QuestType::KillAllEnemiesOnSpawner:
            if (OneTimeEnemySpawner* spawner = quest->oneTimeEnemySpawner.Get()) {
                // The group's real size replaces the configured amount. The floor of 1 keeps an
                // empty group from making a quest that is complete at zero progress.
                quest->requiredAmount = std::max(1, spawner->enemyCount);
                if (progress < quest->requiredAmount && spawner->isEveryoneKilled) progress = quest->requiredAmount;
            }
            break;
        case QuestType::UpgradeTeamToLevel:
            // Progress is the stored level plus one, so a stored 4 counts as 5. The level-up
            // handler in Subscribe uses the same offset, and the two must agree.
            if (PlayerLevelManager* level = PlayerLevelManager::Instance()) progress = level->currentPlayerLevel + 1;
            break;
        // These two have no world state to read, so they continue from the saved count.
        case QuestType::KillEnemies:
        case QuestType::UpgradeTeamInAcademy: break;
    }

    // A quest that is complete on entry returns before Subscribe, so later events do not touch it.
    // Its claim button comes from the delayed routine, as SetProgress will see no change to
    // complete.
    if (quest->IsCompleted()) {
        quest->RefreshActivateObjects();
        if (panel != nullptr) panel->SetQuestUI();
        StartRoutine(ShowClaimAfterDelay(engine::Handle<QuestManager>(this), _currentQuest, completedOnEntryClaimDelay));
        return;
    }
    Subscribe(*quest);
    if (panel != nullptr) panel->SetQuestUI();
    // Comes last, so the panel already shows the new quest when the camera leaves. The pan also
    // marks the hint pointer as shown for this quest.
    if (quest->autoPan) PanToTarget();
}

engine::Routine QuestManager::ShowClaimAfterDelay(engine::Handle<QuestManager> self, int index, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    QuestManager* manager = self.Get();
    // The chain may have moved on (a claim, a new start-up) during the wait.
    if (manager == nullptr || manager->_currentQuest != index) co_return;
    if (QuestPanelUI* panel = manager->questPanelUI.Get()) panel->SetUpReward();
}

// Call it only with no subscription held, as storing a new _unsubscribe would lose the old token.
// Each stored lambda pairs the token with a handle to its source, so nothing is called on a source
// that has been destroyed. When the source is missing the method returns without listening, and
// the quest gets no progress from events.
void QuestManager::Subscribe(QuestData& quest) {
    engine::Handle<QuestManager> self(this);
    switch (quest.questTypeData.questType) {
        case QuestType::UnlockProp: {
            UnlockByResource* cost = quest.unlockableProp ? quest.unlockableProp->unlockByResource.Get() : nullptr;
            if (cost == nullptr) {
                engine::Log::Warning("QuestManager: quest " + std::to_string(quest.questId) + " has no prop to pay");
                return;
            }
            engine::EventToken token = cost->OnReceivedAllResources.Subscribe(*this, [self] {
                if (QuestManager* m = self.Get()) m->IncreaseProgress(1);
            });
            engine::Handle<UnlockByResource> source(cost);
            _unsubscribe = [source, token] {
                if (UnlockByResource* c = source.Get()) c->OnReceivedAllResources.Unsubscribe(token);
            };
            return;
        }
        case QuestType::CollectResources: {
            ResourceManager* wallet = ResourceManager::Instance();
            if (wallet == nullptr) return;
            const CollectableType type = quest.collectableType;
            // Adds the reported gains to the starting amount. The wallet itself is not read again
            // until the quest is next made current.
            engine::EventToken token = wallet->OnResourceGained.Subscribe(*this, [self, type](CollectableType t, int amount) {
                if (QuestManager* m = self.Get(); m != nullptr && t == type) m->IncreaseProgress(amount);
            });
            engine::Handle<ResourceManager> source(wallet);
            _unsubscribe = [source, token] {
                if (ResourceManager* w = source.Get()) w->OnResourceGained.Unsubscribe(token);
            };
            return;
        }
        case QuestType::KillEnemies: {
            EnemyManager* enemies = EnemyManager::Instance();
            if (enemies == nullptr) return;
            const EEnemyType type = quest.enemyType;
            engine::EventToken token = enemies->OnEnemyKilled.Subscribe(*this, [self, type](EEnemyType killed) {
                if (QuestManager* m = self.Get(); m != nullptr && killed == type) m->IncreaseProgress(1);
            });
            engine::Handle<EnemyManager> source(enemies);
            _unsubscribe = [source, token] {
                if (EnemyManager* e = source.Get()) e->OnEnemyKilled.Unsubscribe(token);
            };
            return;
        }
        case QuestType::KillAllEnemiesOnSpawner: {
            OneTimeEnemySpawner* spawner = quest.oneTimeEnemySpawner.Get();
            if (spawner == nullptr) {
                engine::Log::Warning("QuestManager: quest " + std::to_string(quest.questId) + " has no enemy group");
                return;
            }
            engine::Handle<OneTimeEnemySpawner> source(spawner);
            // Takes the group's total instead of adding one per event, so a missed event is made
            // good by the next: a total of 3 stores 3 whatever was stored before.
            engine::EventToken token = spawner->OnSingleEnemyKilled.Subscribe(*this, [self, source] {
                QuestManager* m = self.Get();
                OneTimeEnemySpawner* s = source.Get();
                if (m != nullptr && s != nullptr) m->SetProgress(s->KilledEnemyCount());
            });
            _unsubscribe = [source, token] {
                if (OneTimeEnemySpawner* s = source.Get()) s->OnSingleEnemyKilled.Unsubscribe(token);
            };
            return;
        }
        case QuestType::UpgradeTeamInAcademy:
            // Counted through OnTeamUpgradedInAcademy, which the training ground calls.
            return;
        case QuestType::UpgradeTeamToLevel: {
            PlayerLevelManager* level = PlayerLevelManager::Instance();
            if (level == nullptr) return;
            engine::Handle<PlayerLevelManager> source(level);
            engine::EventToken token = level->OnAnyLevelUp.Subscribe(*this, [self, source] {
                QuestManager* m = self.Get();
                PlayerLevelManager* l = source.Get();
                if (m != nullptr && l != nullptr) m->SetProgress(l->currentPlayerLevel + 1);
            });
            _unsubscribe = [source, token] {
                if (PlayerLevelManager* l = source.Get()) l->OnAnyLevelUp.Unsubscribe(token);
            };
            return;
        }
    }
}

void QuestManager::Unsubscribe() {
    if (!_unsubscribe) return;
    // The member is emptied before the call, so a nested Unsubscribe finds nothing to do. The
    // explicit nullptr is needed because the standard leaves a moved-from std::function in an
    // unspecified state.
    std::function<void()> unsubscribe = std::move(_unsubscribe);
    _unsubscribe = nullptr;
    unsubscribe();
}

// Does nothing once the quest is complete, so late events cannot push the count further. The sum
// avoids a plain +, which is undefined behaviour for an int that overflows.
void QuestManager::IncreaseProgress(int amount) {
    QuestData* quest = CurrentQuest();
    if (quest == nullptr || quest->IsCompleted()) return;
    SetProgress(engine::Mathf::AddSaturated(quest->progressData.progress, amount));
}

// Sets an absolute value with no cap. The reward is set up only on the change from incomplete to
// complete: with 5 required, going from 4 to 5 triggers it, and from 5 to 6 does not.
void QuestManager::SetProgress(int amount) {
    QuestData* quest = CurrentQuest();
    if (quest == nullptr) return;
    const bool wasComplete = quest->IsCompleted();
    quest->progressData.progress = amount;
    QuestPanelUI* panel = questPanelUI.Get();
    if (panel != nullptr) panel->UpdateQuestProgressUI();
    if (!wasComplete && quest->IsCompleted()) {
        OnQuestCompleted();
        if (panel != nullptr) panel->SetUpReward();
    }
}

// Usually runs inside the very event that completed the quest, so the listener is removed while
// that event is still being raised.
void QuestManager::OnQuestCompleted() {
    Unsubscribe();
    if (QuestData* quest = CurrentQuest()) quest->RefreshActivateObjects();
}

// Upgrades bought while another kind of quest is current are not counted or remembered.
void QuestManager::OnTeamUpgradedInAcademy() {
    QuestData* quest = CurrentQuest();
    if (quest != nullptr && quest->questTypeData.questType == QuestType::UpgradeTeamInAcademy) IncreaseProgress(1);
}

// The guard makes a repeated click harmless to the wallet: after a claim, either the next quest is
// current or the same one is marked as claimed.
void QuestManager::ClaimReward() {
    QuestData* quest = CurrentQuest();
    if (quest == nullptr || !quest->IsCompleted() || quest->progressData.isRewardClaimed) return;
    // Credited before it is marked claimed: no save can hold the claim without the reward.
    const ResourceAmountPair reward = quest->reward;
    if (reward.amount > 0) {
        if (ResourceManager* wallet = ResourceManager::Instance())
            wallet->AddResource(reward.collectableType, reward.amount, true, false);
        else engine::Log::Error("QuestManager: no wallet to credit quest " + std::to_string(quest->questId) + "'s reward");
    }
    quest->progressData.isRewardClaimed = true;
    if (QuestPanelUI* panel = questPanelUI.Get()) panel->ShowClaimed(reward);
    // The wallet is credited by now, so the reward can count towards the next quest. With 3 wood
    // held and 5 wood granted, a following quest for 10 wood opens at 8.
    FindAndSetNextQuest();
}

// Asking for a pan also uses up the idle hint, because the player has already found the button.
void QuestManager::PanToTarget() {
    QuestData* quest = CurrentQuest();
    if (_panSequenceOn || quest == nullptr) return;
    _handPointerShownFlag = true;
    if (QuestPanelUI* panel = questPanelUI.Get()) panel->HideHandPointer();
    quest->UpdateTargetTransform();
    panToObjectData.targetTransform = quest->targetTransform;
    // Set before the routine starts, because PanSequence clears it when there is no target or
    // camera. Set afterwards, it could stay true and block later pans.
    _panSequenceOn = true;
    StartRoutine(PanSequence(engine::Handle<QuestManager>(this)));
}

// Each exit must clear _panSequenceOn, and once time is slowed, the path to the end must also
// restore the time scale and remove the extra area.
engine::Routine QuestManager::PanSequence(engine::Handle<QuestManager> self) {
    QuestManager* manager = self.Get();
    if (manager == nullptr) co_return;
    engine::Transform* target = manager->panToObjectData.targetTransform.Get();
    Zubaris::Utilities::CameraFollow* camera = Zubaris::Utilities::CameraFollow::Instance();
    if (target == nullptr || camera == nullptr) {
        manager->_panSequenceOn = false;
        co_return;
    }
    EnvironmentManager* environment = EnvironmentManager::Instance();
    if (environment != nullptr) environment->BuildExtraArea(target->Position());
    // Game time nearly stops during the pan: one real second advances it by 0.0001 seconds.
    // Afterwards the scale is set to 1, not to the value it had before.
    engine::Time::SetTimeScale(0.0001f);
    co_await camera->StartPanSequence(manager->panToObjectData, true);
    engine::Time::SetTimeScale(1.0f);
    co_await engine::WaitForFixedUpdate();
    if (CharactersManager* roster = CharactersManager::Instance()) roster->OnFingerUp();
    // Managers are looked up again after the waits, since the earlier pointers may no longer be
    // valid.
    if (EnvironmentManager* env = EnvironmentManager::Instance()) env->RemoveExtraArea();
    if (QuestManager* m = self.Get()) m->_panSequenceOn = false;
}

// The timer advances only in the Game state. With a delay of 20 seconds, 12 seconds of play, a
// long menu visit and 8 more seconds of play bring up the pointer. It then stays quiet until
// SetQuest clears the flag.
void QuestManager::Update() {
    QuestData* quest = CurrentQuest();
    if (quest == nullptr || !quest->showWithHandPointerWhenNotCompletedForAWhile || _handPointerShownFlag) return;
    GameManager* game = GameManager::Instance();
    if (game != nullptr && game->gameplayState != GameplayState::Game) return;
    if (!handPointerTimer.Tick(engine::Time::DeltaTime())) return;
    _handPointerShownFlag = true;
    if (QuestPanelUI* panel = questPanelUI.Get()) panel->ShowHandPointer(false);
}

// The quests are unlocked first, so they open even when there is no menu button to show. The
// unlock screen is optional, and the button is unlocked whether or not it can be presented.
void QuestManager::OnQuestCenterUnlocked() {
    if (DailyWeeklyQuestsManager* daily = DailyWeeklyQuestsManager::Instance()) daily->isUnlocked = true;
    MenuManager* menus = MenuManager::Instance();
    UnlockableMenuButtonBase* button = menus != nullptr ? menus->dailyWeeklyButton.Get() : nullptr;
    if (button == nullptr) return;
    button->Unlock();
    auto* uiButton = button->GetComponent<engine::ui::Button>();
    if (UnlockScreen* screen = unlockScreen.Get(); screen != nullptr && uiButton != nullptr)
        screen->SetButtonAndShow(*uiButton, "Quests");
}

// The index is the place in the chain, not the questId. Progress is given uncapped, so it can be
// above the target.
engine::OrderedJson QuestManager::Report() const {
    engine::OrderedJson main = engine::OrderedJson::object();
    const QuestData* quest = CurrentQuest();
    main["index"] = _currentQuest;
    main["progress"] = quest != nullptr ? quest->progressData.progress : 0;
    main["target"] = quest != nullptr ? quest->requiredAmount : 0;
    main["claimed"] = quest != nullptr && quest->progressData.isRewardClaimed;
    return main;
}

// The event sources may outlive this manager, so the current listener is removed from them here.
void QuestManager::OnDestroy() { Unsubscribe(); }
