#pragma once
// The main quest chain: one quest at a time is current, counted from the events its kind listens to, shown
// in the HUD's quest panel, and claimed there for its reward, which makes the next quest current. Progress is
// saved per quest id (QuestManagerPDB).
//
// Rewards are credited whole the moment they are claimed; the panel and counters only show it afterwards, so
// a save taken at any time never holds a claim without its reward.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/CameraFollow.h"
#include "foundation/SerializedDictionary.h"
#include "foundation/Singleton.h"
#include "foundation/Timer.h"
#include "meta/QuestData.h"
#include "world/IQuestCenterUnlockListener.h"

class QuestPanelUI;
class UnlockScreen;

class QuestManager : public Singleton<QuestManager>, public IQuestCenterUnlockListener {
public:
    /// The chain, in order.
    std::vector<QuestData> quests;
    engine::Handle<QuestPanelUI> questPanelUI;
    /// Presents the daily and weekly quests' HUD button when the quest centre is built (may be none).
    engine::Handle<UnlockScreen> unlockScreen;
    /// The pan's settings; its target is overwritten before each pan.
    Zubaris::Utilities::PanToObjectData panToObjectData;
    /// The delay before the hint pointer shows on a quest that is not getting done.
    Timer handPointerTimer{20.0f};
    /// [Units: game seconds] between a quest that is complete when it becomes current and its claim button.
    float completedOnEntryClaimDelay = 2.0f;

    QuestData* CurrentQuest() { return _currentQuest < 0 ? nullptr : &quests[static_cast<size_t>(_currentQuest)]; }
    const QuestData* CurrentQuest() const {
        return _currentQuest < 0 ? nullptr : &quests[static_cast<size_t>(_currentQuest)];
    }
    /// The current quest's place in the chain, -1 when none.
    int CurrentQuestIndex() const { return _currentQuest; }
    bool IsPanning() const { return _panSequenceOn; }

    /// Start-up with a save: every quest whose id is stored takes its stored progress (other ids are ignored);
    /// then InitializeDefault.
    virtual void Initialize(const SerializedDictionary<std::int32_t, QuestData::ProgressData>& saved);
    /// Start-up of a new game (and the end of Initialize): chooses the current quest and wires the panel's
    /// buttons. Once per run; a second call only chooses again.
    virtual void InitializeDefault();
    /// The first quest under way (progress >= 1, not both complete and claimed), else the first not started.
    void FindAndSetNextQuest();
    /// Makes the quest at `index` current (-1: none, the panel hides).
    void SetQuest(int index);
    void IncreaseProgress(int amount);
    void SetProgress(int amount);
    void OnQuestCompleted();
    /// The claim button: credits the current quest's reward, marks it claimed and moves on. Nothing unless the
    /// current quest is complete and not yet claimed.
    void ClaimReward();
    /// The quest button: pans the camera to the current quest's target (one pan at a time).
    void PanToTarget();
    /// The quest centre was built: the daily and weekly quests and their HUD button unlock.
    void OnQuestCenterUnlocked() override;
    /// One training upgrade was bought at the academy (the training ground's menu calls it).
    void OnTeamUpgradedInAcademy();

    /// {"index", "progress", "target", "claimed"} of the current quest (index -1 and zeros when none).
    engine::OrderedJson Report() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe(QuestData& quest);
    void Unsubscribe();
    static engine::Routine PanSequence(engine::Handle<QuestManager> self);
    static engine::Routine ShowClaimAfterDelay(engine::Handle<QuestManager> self, int index, float seconds);

    int _currentQuest = -1;
    bool _panSequenceOn = false;
    bool _handPointerShownFlag = false;
    bool _initialized = false;
    std::function<void()> _unsubscribe;
};
