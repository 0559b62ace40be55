#pragma once
// The pub's rewarded redeal: a pop-up over the recruitment screen whose button shows a rewarded ad and, once the
// ad was watched, deals new cards at once. A daily counter caps the uses; the button is unusable while the
// day's cap is reached, and an ad that was not watched grants nothing.
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/menus/MenuBehaviour.h"

class CharacterRecruitmentMenu;
class DailyRewardedCounter;
class UiRoot;

class InstantRefreshMenu : public MenuBehaviour {
public:
    /// The data set that saves the redeal's daily counter, and its adapter id there.
    static constexpr const char* DataSet = "Pub";
    static constexpr int CounterId = 1;

    engine::Handle<engine::ui::Button> rewardedRefreshButton;
    engine::Handle<CharacterRecruitmentMenu> recruitmentMenu;
    /// On the same object, with its RewardedCounterDataController.
    engine::Handle<DailyRewardedCounter> dailyRewardedCounter;
    /// Why the last ad gave nothing, under the button.
    engine::Handle<engine::ui::Text> messageText;

    void ToggleMenu(bool flag) override;
    /// The button: asks for a rewarded ad; nothing while the cap is reached or the screen is busy.
    void OnRewardedRefreshClicked();
    /// The ad was watched: the redeal, the pop-up closes and the use is counted.
    void OnRewardedWatched();

    /// The "InstantRefreshMenu" pop-up under the UI root for `menu`, with a daily cap of `maxCount` uses, and the
    /// button on the recruitment screen that opens it.
    static InstantRefreshMenu& Build(UiRoot& ui, CharacterRecruitmentMenu& menu, int maxCount);

private:
    void RefreshButton();
};
