#pragma once
// A price button: it shows a resource price (or, when rewarded, stands for a rewarded ad) and is pressable
// only while the wallet can pay and its availability conditions pass. While enabled it follows the wallet.
// A press pays the whole price (never a part of it) and then raises OnBought.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ResourceAmountPair.h"

class ResourceBuyButton : public engine::Component {
public:
    /// Shows a rewarded ad: calls `onWatched` when it was watched to the end, else `onFailed` with a reason.
    using RewardedAdShower =
        std::function<void(std::function<void()> onWatched, std::function<void(const std::string&)> onFailed)>;

    static constexpr float NumberChangeDuration = 0.5f;

    bool isRewarded = false;
    bool useTextSprite = false;
    engine::Handle<engine::ui::Image> iconImage;
    engine::Handle<engine::ui::Text> amountText;
    engine::Handle<engine::ui::Button> button;
    std::vector<engine::Handle<engine::ui::Graphic>> extraGraphics;
    engine::Event<> OnBought;
    /// How rewarded buttons reach the ads; when empty, the game's ad facade (Ads::Current()).
    RewardedAdShower showRewarded;

    const ResourceAmountPair& NeededResource() const { return _neededResource; }
    bool IsAvailable() const { return _isAvailable; }

    void SetNeededResource(const ResourceAmountPair& pair, bool animateText);
    void SetAmountText(int amount);
    void AddAvailabilityCheckPredicate(std::function<bool()> predicate);
    void RemoveAllAvailabilityCheckPredicates();
    void CheckIfAvailable();
    void ToggleInteractable(bool available);
    /// The press (wired to the button on the first frame).
    void OnClicked();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    ResourceAmountPair _neededResource;
    bool _hasPrice = false;
    engine::Tween _numberChangeTween;
    std::vector<std::function<bool()>> _predicates;
    bool _isAvailable = false;
};
