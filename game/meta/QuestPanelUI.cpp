/*
 * Builds the quest panel and drives its two faces, a progress part and a claim part that lie over
 * each other, by switching their root objects on and off. Build creates the widgets, stores
 * handles to them in the panel and gives the manager a handle back. The quest methods then ask the
 * manager for the current quest on each call and keep no copy of it, and each widget is skipped
 * when its handle is empty. Separately, a small timer run by Update takes down the text of the
 * last claimed reward.
 */
#include "meta/QuestPanelUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "foundation/CollectableData.h"
#include "foundation/CollectableManager.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "meta/QuestManager.h"
#include "world/CostSlot.h"

namespace {

// Shared by the panel's root and both of its parts, so that the progress and claim parts cover the
// same area.
constexpr engine::Vector2 PanelSize{460.0f, 110.0f};
constexpr float ClaimedShowSeconds = 1.5f;

engine::GameObject* ObjectOf(const engine::Handle<engine::GameObject>& handle) { return handle.Get(); }

} // namespace

void QuestPanelUI::SetQuestInfo() {
    QuestManager* manager = questManager.Get();
    QuestData* quest = manager != nullptr ? manager->CurrentQuest() : nullptr;
    // Without a manager or a current quest the panel keeps whatever it showed last; nothing is
    // cleared.
    if (quest == nullptr) return;
    QuestData::RuntimeData data = quest->GetQuestRunTimeData();
    if (engine::ui::Text* text = questText.Get()) text->SetText(data.questText);
    if (engine::ui::Image* icon = questIconImage.Get()) icon->SetSprite(data.questIcon);
    // Exactly one of the two parts should be visible, so both are set together, here and with the
    // opposite values in SetUpReward. The hint pointer is left as it is.
    if (engine::GameObject* progress = ObjectOf(progressUIRoot)) progress->SetActive(true);
    if (engine::GameObject* claim = ObjectOf(claimRewardRoot)) claim->SetActive(false);
}

// Refreshes the progress wording alone and never changes which part is visible, so it can run on
// each step of a quest.
void QuestPanelUI::UpdateQuestProgressUI() {
    QuestManager* manager = questManager.Get();
    const QuestData* quest = manager != nullptr ? manager->CurrentQuest() : nullptr;
    if (quest == nullptr) return;
    if (engine::ui::Text* text = progressText.Get()) text->SetText(quest->GetProgressText());
}

void QuestPanelUI::SetUpReward() {
    QuestManager* manager = questManager.Get();
    const QuestData* quest = manager != nullptr ? manager->CurrentQuest() : nullptr;
    if (quest == nullptr) return;
    if (engine::GameObject* progress = ObjectOf(progressUIRoot)) progress->SetActive(false);
    if (engine::GameObject* claim = ObjectOf(claimRewardRoot)) claim->SetActive(true);
    if (engine::ui::Image* icon = rewardIcon.Get()) icon->SetSprite(CostSlot::IconFor(quest->reward.collectableType));
    if (engine::ui::Text* text = rewardText.Get()) text->SetText("x" + std::to_string(quest->reward.amount));
    // Without the flag the pointer is not touched, so one that is already showing stays until
    // HideHandPointer or ShowClaimed runs.
    if (quest->showWithHandPointerForClaimReward) ShowHandPointer(true);
}

bool QuestPanelUI::IsClaimShown() const {
    const engine::GameObject* claim = claimRewardRoot.Get();
    // The claim part's own flag stays true while a parent is hidden, so the panel must also be
    // active in the hierarchy before the claim counts as shown.
    return claim != nullptr && claim->ActiveSelf() && GetGameObject().ActiveInHierarchy();
}

void QuestPanelUI::ShowHandPointer(bool onClaim) {
    engine::ui::RectTransform* pointer = handPointer.Get();
    if (pointer == nullptr) return;
    // When the button or its rectangle is missing, the method returns before moving or showing the
    // pointer, which keeps its former state.
    engine::ui::Button* button = onClaim ? claimRewardButton.Get() : questButton.Get();
    engine::ui::RectTransform* target = button != nullptr ? engine::ui::RectTransform::Find(button->GetGameObject()) : nullptr;
    if (target == nullptr) return;
    // In the panel's units: the target's right edge, 85 further right.
    engine::Vector2 at = target->AnchoredPosition();
    // The quest button sits on the panel's root, whose anchored position is measured in the HUD
    // and not inside the panel. The pointer is a child of the panel, so zero is used instead;
    // otherwise the panel's own place on the HUD would be added to the pointer's.
    if (&target->GetGameObject() == &GetGameObject()) at = {0.0f, 0.0f};
    // For the claim button, built at x 115 and 210 wide, this gives 115 + 105 + 85 - 40 = 265. For
    // the quest button, which is the whole 460 wide panel, it gives 0 + 230 + 85 - 40 = 275.
    pointer->SetAnchoredPosition({at.x + target->SizeDelta().x * 0.5f + 85.0f - 40.0f, at.y});
    pointer->GetGameObject().SetActive(true);
}

void QuestPanelUI::HideHandPointer() {
    if (engine::ui::RectTransform* pointer = handPointer.Get()) pointer->GetGameObject().SetActive(false);
}

void QuestPanelUI::ShowClaimed(const ResourceAmountPair& reward) {
    // Comes before the checks, so the pointer goes away even when the reward is zero or the text
    // widget is missing.
    HideHandPointer();
    engine::ui::Text* text = claimedText.Get();
    if (text == nullptr || reward.amount <= 0) return;
    CollectableManager* catalogue = CollectableManager::Instance();
    const CollectableData* data = catalogue != nullptr ? catalogue->GetCollectableDataFromType(reward.collectableType) : nullptr;
    // An amount of 50 with the catalogue name "Wood" reads "+50 Wood"; when the catalogue or the
    // entry is missing it is just "+50".
    text->SetText("+" + std::to_string(reward.amount) + (data != nullptr ? " " + data->name : std::string()));
    text->GetGameObject().SetActive(true);
    // Set, not added, so a second claim within the time restarts the full 1.5 seconds with the new
    // text.
    _claimedShownFor = ClaimedShowSeconds;
}

void QuestPanelUI::Update() {
    // Zero or below means no claimed text is waiting to be hidden.
    if (_claimedShownFor <= 0.0f) return;
    // Unscaled time lets the text run out even while the game's time scale is zero.
    _claimedShownFor -= engine::Time::UnscaledDeltaTime();
    // True only in the frame that crosses zero, so the text is hidden once per claim.
    if (_claimedShownFor <= 0.0f)
        if (engine::ui::Text* text = claimedText.Get()) text->GetGameObject().SetActive(false);
}

// Reads the wording from the widgets and not from the quest, so the report tells what the panel
// really displays. A missing widget gives an empty string or false.
engine::OrderedJson QuestPanelUI::Report() const {
    engine::OrderedJson out = engine::OrderedJson::object();
    const engine::ui::Text* text = questText.Get();
    const engine::ui::Text* progress = progressText.Get();
    const engine::ui::RectTransform* pointer = handPointer.Get();
    out["shown"] = GetGameObject().ActiveInHierarchy();
    out["text"] = text != nullptr ? text->GetText() : std::string();
    out["progress"] = progress != nullptr ? progress->GetText() : std::string();
    out["claim"] = IsClaimShown();
    // Looks at the pointer's own flag only, so it can be true while "shown" is false.
    out["hint"] = pointer != nullptr && pointer->GetGameObject().ActiveSelf();
    return out;
}

QuestPanelUI& QuestPanelUI::Build(UiRoot& ui, QuestManager& manager) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create("QuestPanel", ui.hudRoot.Get());
    // Anchors and pivot are all the top left corner, so the position below means 24 to the right
    // of it and 150 down.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({24.0f, -150.0f});
    rect.SetSizeDelta(PanelSize);
    // A neutral dark veil: the world stays visible through it, only darker, and the white text reads on it.
    engine::ui::Image& background = MenuLayout::Fill(rect, {0.0f, 0.0f, 0.0f, 0.6f}, true);
    QuestPanelUI& panel = rect.GetGameObject().AddComponent<QuestPanelUI>();
    panel.questManager.Reset(&manager);
    // The quest button goes on the root itself, which makes the whole panel the button.
    // ShowHandPointer relies on this when it compares the two objects.
    auto& questButton = rect.GetGameObject().AddComponent<engine::ui::Button>();
    questButton.SetTargetGraphic(&background);
    panel.questButton.Reset(&questButton);

    engine::ui::RectTransform& progress = MenuLayout::Box(rect, "Progress", {0.0f, 0.0f}, PanelSize);
    panel.progressUIRoot.Reset(&progress.GetGameObject());
    engine::ui::RectTransform& iconRect = MenuLayout::Box(progress, "Icon", {-180.0f, 0.0f}, {84.0f, 84.0f});
    auto& icon = iconRect.GetGameObject().AddComponent<engine::ui::Image>();
    // The icon must not catch the tap itself, since it lies over the panel's button.
    icon.SetRaycastTarget(false);
    icon.SetPreserveAspect(true);
    panel.questIconImage.Reset(&icon);
    panel.questText.Reset(&MenuLayout::Label(progress, "Text", "", {45.0f, 20.0f}, {350.0f, 60.0f}, 36.0f,
                                             engine::Color::White(), engine::ui::TextAnchor::MiddleLeft));
    panel.progressText.Reset(&MenuLayout::Label(progress, "ProgressText", "", {45.0f, -30.0f}, {350.0f, 44.0f}, 34.0f,
                                                {1.0f, 0.85f, 0.25f, 1.0f}, engine::ui::TextAnchor::MiddleLeft));

    engine::ui::RectTransform& claim = MenuLayout::Box(rect, "Claim", {0.0f, 0.0f}, PanelSize);
    panel.claimRewardRoot.Reset(&claim.GetGameObject());
    engine::ui::RectTransform& rewardRect = MenuLayout::Box(claim, "RewardIcon", {-180.0f, 0.0f}, {76.0f, 76.0f});
    auto& reward = rewardRect.GetGameObject().AddComponent<engine::ui::Image>();
    reward.SetRaycastTarget(false);
    reward.SetPreserveAspect(true);
    panel.rewardIcon.Reset(&reward);
    panel.rewardText.Reset(&MenuLayout::Label(claim, "RewardText", "", {-85.0f, 0.0f}, {120.0f, 80.0f}, 40.0f,
                                              engine::Color::White(), engine::ui::TextAnchor::MiddleLeft));
    engine::ui::Button& claimButton =
        MenuLayout::MakeButton(claim, "ClaimButton", "Claim", {115.0f, 0.0f}, {210.0f, 90.0f}, MenuLayout::ConfirmColor());
    panel.claimRewardButton.Reset(&claimButton);
    // The panel starts on its progress face; SetUpReward is what brings this part up.
    claim.GetGameObject().SetActive(false);

    // The hint pointer: a yellow tab with an arrow that points back at the button.
    engine::ui::RectTransform& pointer = MenuLayout::Box(rect, "HandPointer", {0.0f, 0.0f}, {70.0f, 70.0f});
    MenuLayout::Fill(pointer, {1.0f, 0.82f, 0.1f, 1.0f}, false);
    MenuLayout::Label(pointer, "Arrow", "<", {0.0f, 0.0f}, {70.0f, 70.0f}, 56.0f, {0.1f, 0.1f, 0.1f, 1.0f});
    panel.handPointer.Reset(&pointer);
    pointer.GetGameObject().SetActive(false);

    panel.claimedText.Reset(&MenuLayout::Label(rect, "Claimed", "", {0.0f, -90.0f}, {460.0f, 60.0f}, 46.0f,
                                               {0.45f, 1.0f, 0.45f, 1.0f}));
    panel.claimedText->GetGameObject().SetActive(false);
    // Done last, so the manager gets the panel only when all of its widget handles are filled.
    manager.questPanelUI.Reset(&panel);
    return panel;
}
