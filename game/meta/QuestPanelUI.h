#pragma once
// The HUD panel of the main quest chain: the current quest's icon, text and progress on a button that pans
// the camera to its target, turning into a claim button with the reward once the quest is complete, and a
// hint pointer that points at whichever button is waiting. The HUD's layout may move its root.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/ResourceAmountPair.h"

class QuestManager;
class UiRoot;

class QuestPanelUI : public engine::Component {
public:
    engine::Handle<QuestManager> questManager;
    /// Holds the icon, text and progress (shown while the quest is open).
    engine::Handle<engine::GameObject> progressUIRoot;
    engine::Handle<engine::ui::Image> questIconImage;
    engine::Handle<engine::ui::Text> questText;
    engine::Handle<engine::ui::Text> progressText;
    engine::Handle<engine::ui::Button> questButton;
    /// Holds the claim part (shown once the quest is complete).
    engine::Handle<engine::GameObject> claimRewardRoot;
    engine::Handle<engine::ui::Image> rewardIcon;
    engine::Handle<engine::ui::Text> rewardText;
    engine::Handle<engine::ui::Button> claimRewardButton;
    /// The hint pointer beside the button it points at.
    engine::Handle<engine::ui::RectTransform> handPointer;
    /// "+N" over the panel after a claim, for a moment.
    engine::Handle<engine::ui::Text> claimedText;

    /// The current quest's text and icon; the progress part shows and the claim part hides.
    void SetQuestInfo();
    void UpdateQuestProgressUI();
    /// The claim part with the reward, and the hint pointer on it when the quest asks for one.
    void SetUpReward();
    void SetQuestUI() {
        SetQuestInfo();
        UpdateQuestProgressUI();
    }
    /// Points at the claim button (`onClaim`) or the quest button; offset (85, 0) from the button's right edge.
    void ShowHandPointer(bool onClaim);
    void HideHandPointer();
    /// Shows "+amount" of the claimed reward over the panel for a moment (the wallet already holds it).
    void ShowClaimed(const ResourceAmountPair& reward);

    bool IsClaimShown() const;
    /// The HUD report's view: {"shown", "text", "progress", "claim", "hint"}.
    engine::OrderedJson Report() const;

    /// The panel under the UI root's HUD, top left below the level strip, for `manager`.
    static QuestPanelUI& Build(UiRoot& ui, QuestManager& manager);

protected:
    void Update() override;

private:
    float _claimedShownFor = 0.0f;
};
