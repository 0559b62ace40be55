/*
 * Presents one new thing at a time: a button, a granted resource or a bought prop. Each public
 * show method wraps its setup in a closure and passes it to Request, which runs it at once or
 * queues it behind the current show. The closure fills the shared widgets, opens the menu and
 * starts a routine on the host. The routine waits in real time, closes the menu and ends in
 * Finish, which raises the completion event and starts the next queued closure. A show that never
 * reached Finish would hold up the queue.
 */
#include "world/UnlockScreen.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IconAtlas.h"
#include "foundation/CollectableData.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/menus/MenuLayout.h"
#include "foundation/menus/UiRoot.h"
#include "world/CostSlot.h"
#include "world/UnlockableProp.h"

namespace {

// Screen pixels per anchored unit of a rectangle's canvas.
float PixelsPerUnit(const engine::ui::RectTransform& rect) {
    // Read from the root canvas, since the rectangle's own may be a nested one, such as the canvas
    // added to a presented button.
    engine::ui::Canvas* canvas = rect.GetCanvas();
    return canvas != nullptr ? canvas->RootCanvas().ScaleFactor() : 1.0f;
}

// The anchored position that puts `rect` where the screen point `screen` is.
engine::Vector2 AnchoredAt(const engine::ui::RectTransform& rect, engine::Vector2 screen) {
    engine::Vector2 now;
    // Without a screen position there is nothing to measure from, so the rectangle stays where it
    // is.
    if (!rect.GetScreenPosition(now)) return rect.AnchoredPosition();
    float scale = PixelsPerUnit(rect);
    // Dividing the screen offset by the scale gives anchored units: at scale 2, a target 100
    // pixels to the right adds 50. A scale of zero or less counts as 1, which avoids dividing by
    // zero.
    return rect.AnchoredPosition() + (screen - now) / (scale > 0.0f ? scale : 1.0f);
}

// The closures hold a handle instead of the reference, because the rectangle can be destroyed
// while the tween still runs; the setter then does nothing.
engine::Tween MoveAnchored(engine::ui::RectTransform& rect, engine::Vector2 to, float duration) {
    engine::Handle<engine::ui::RectTransform> handle(&rect);
    return engine::Tweens::To<engine::Vector2>(
               [handle] { return handle ? handle->AnchoredPosition() : engine::Vector2(); },
               [handle](engine::Vector2 v) {
                   if (engine::ui::RectTransform* r = handle.Get()) r->SetAnchoredPosition(v);
               },
               to, duration)
        .SetUpdate(true);
}

// Follows the handle rule of MoveAnchored and applies one factor to all three axes.
engine::Tween ScaleTo(engine::ui::RectTransform& rect, float scale, float duration) {
    engine::Handle<engine::ui::RectTransform> handle(&rect);
    return engine::Tweens::To<engine::Vector3>(
               [handle] { return handle ? handle->LocalScale() : engine::Vector3::One(); },
               [handle](engine::Vector3 v) {
                   if (engine::ui::RectTransform* r = handle.Get()) r->SetLocalScale(v);
               },
               engine::Vector3(scale, scale, scale), duration)
        .SetUpdate(true);
}

} // namespace

// A queued closure runs later, after its caller has returned, so it must capture handles or copies
// and not references to locals.
void UnlockScreen::Request(std::function<void()> show) {
    // A second presentation during a show would take over the first one's button and leave it stranded.
    if (_showing) {
        _pending.push_back(std::move(show));
        return;
    }
    // Set before the call, because a show that cannot start calls Finish from inside it.
    _showing = true;
    show();
}

void UnlockScreen::Finish() {
    // Cleared before the event, so a handler can request a new show and have it start straight
    // away.
    _showing = false;
    OnCompletedShowing.Raise();
    // If a handler did start one, the flag is set again and the queue waits for that show's own
    // Finish.
    if (_showing || _pending.empty()) return;
    // Moved out first, since the pop destroys the front element.
    std::function<void()> next = std::move(_pending.front());
    _pending.pop_front();
    Request(std::move(next));
}

void UnlockScreen::StartOnHost(engine::Routine routine) {
    engine::Component* host = routineHost ? routineHost.Get() : this;
    host->StartRoutine(std::move(routine));
}

void UnlockScreen::SetButtonAndShow(engine::ui::Button& button, const std::string& title) {
    engine::Handle<engine::ui::Button> target(&button);
    Request([this, target, title] {
        engine::ui::Button* b = target.Get();
        engine::ui::RectTransform* rect = b != nullptr ? engine::ui::RectTransform::Find(b->GetGameObject()) : nullptr;
        // The button may be gone by the time a queued request runs; finishing here lets the next
        // one go ahead.
        if (rect == nullptr) {
            Finish();
            return;
        }
        if (engine::GameObject* header = headerRoot.Get()) header->SetActive(true);
        if (engine::ui::Image* icon = customIcon.Get()) icon->GetGameObject().SetActive(false);
        if (engine::ui::Text* text = titleText.Get()) text->SetText(title);
        _currentButton = target;
        // Its own canvas draws it above the screen while it is presented.
        auto* canvas = b->GetGameObject().GetComponent<engine::ui::Canvas>();
        if (canvas == nullptr) canvas = &b->GetGameObject().AddComponent<engine::ui::Canvas>();
        canvas->SetOverrideSorting(true);
        // One above the root canvas's order, so 5 gives 6; without a canvas the order is 1.
        int above = rect->GetCanvas() != nullptr ? rect->GetCanvas()->RootCanvas().SortingOrder() + 1 : 1;
        canvas->SetSortingOrder(above);
        // Must be read before the button is moved below, since ShowButton brings it back to this
        // position.
        _buttonOrgPos = rect->AnchoredPosition();
        engine::Vector2 spotScreen;
        engine::Vector2 to = _buttonOrgPos;
        // Without a spot, or when the spot has no screen position, the button is presented where
        // it already sits and keeps its scale.
        if (engine::ui::RectTransform* spot = buttonSpot.Get(); spot != nullptr && spot->GetScreenPosition(spotScreen)) {
            to = AnchoredAt(*rect, spotScreen);
            rect->SetLocalScale(spot->LocalScale());
        }
        rect->SetAnchoredPosition(to);
        b->SetInteractable(false);
        OpenMenu();
        StartOnHost(ShowButton(engine::Handle<UnlockScreen>(this), target, _buttonOrgPos, to));
    });
}

// A static routine that works through handles, as both the screen and the button can be destroyed
// during its waits. Each handle is tested again after a wait before it is used.
engine::Routine UnlockScreen::ShowButton(engine::Handle<UnlockScreen> self, engine::Handle<engine::ui::Button> button,
                                         engine::Vector2 from, engine::Vector2 /*to*/) {
    float stay = self ? self->menuStayOpenDuration : 0.0f;
    co_await engine::WaitForSecondsRealtime(stay);
    if (engine::ui::Button* b = button.Get())
        if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(b->GetGameObject())) {
            MoveAnchored(*rect, from, 1.0f);
            ScaleTo(*rect, 1.0f, 1.0f);
        }
    // One second for the two tweens to end, plus half a second of rest.
    co_await engine::WaitForSecondsRealtime(1.0f + 0.5f);
    // The button is restored before the screen is tested, so it can be pressed again even if the
    // screen is gone.
    if (engine::ui::Button* b = button.Get()) {
        if (auto* canvas = b->GetGameObject().GetComponent<engine::ui::Canvas>()) engine::GameObject::Destroy(canvas);
        b->SetInteractable(true);
    }
    if (!self) co_return;
    self->_currentButton.Reset();
    self->CloseMenu();
    // Leaves the menu 0.2 s to close before listeners are told and the next show opens it again.
    co_await engine::WaitForSecondsRealtime(0.2f);
    if (UnlockScreen* screen = self.Get()) screen->Finish();
}

engine::ui::RectTransform* UnlockScreen::ShowCustomIcon(engine::ui::SpritePtr sprite) {
    engine::ui::Image* icon = customIcon.Get();
    // Null tells the caller that there is no icon to aim; the show itself goes on with its text.
    if (icon == nullptr) return nullptr;
    icon->SetSprite(std::move(sprite));
    icon->GetGameObject().SetActive(true);
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Find(icon->GetGameObject());
    if (rect != nullptr) {
        // At the spot, full size (a resource's presentation shrank it to nothing).
        rect->SetAnchoredPosition({0.0f, 0.0f});
        rect->SetLocalScale(engine::Vector3::One());
    }
    return rect;
}

void UnlockScreen::SetCollectableAndShow(CollectableType collectableType, int giveAmount) {
    // Credited now, shown when the screen closes: a save taken in between still holds the reward.
    int before = 0, added = 0;
    if (ResourceManager* wallet = ResourceManager::Instance()) {
        // Measuring before and after gives what the wallet really took: 90 held and 100 afterwards
        // makes 10, even if 25 were given. A negative amount counts as zero on both sides.
        before = std::max(0, wallet->GetResourceAmount(collectableType));
        wallet->AddResource(collectableType, giveAmount, false, false);
        added = std::max(0, wallet->GetResourceAmount(collectableType)) - before;
    }
    Request([this, collectableType, added] {
        CollectableManager* catalogue = CollectableManager::Instance();
        CollectableData* data = catalogue != nullptr ? catalogue->GetCollectableDataFromType(collectableType) : nullptr;
        if (engine::GameObject* header = headerRoot.Get()) header->SetActive(false);
        if (engine::ui::Text* text = titleText.Get()) text->SetText(data != nullptr ? data->name : std::string());
        _currentButton.Reset();
        engine::Vector2 wallet{0.0f, 0.0f};
        if (engine::ui::RectTransform* rect = ShowCustomIcon(CostSlot::IconFor(collectableType))) {
            wallet = rect->AnchoredPosition() + engine::Vector2(0.0f, 900.0f);  // towards the counters at the top
            if (data != nullptr)
                if (engine::Component* counter = data->ui.Get())
                    if (auto* counterRect = engine::ui::RectTransform::Find(counter->GetGameObject())) {
                        engine::Vector2 screen;
                        // Replaces the fallback of 900 units above the icon once the counter's
                        // place on the screen is known.
                        if (counterRect->GetScreenPosition(screen)) wallet = AnchoredAt(*rect, screen);
                    }
        }
        OpenMenu();
        StartOnHost(ShowCollectable(engine::Handle<UnlockScreen>(this), collectableType, added, wallet));
    });
}

engine::Routine UnlockScreen::ShowCollectable(engine::Handle<UnlockScreen> self, CollectableType type, int added,
                                              engine::Vector2 walletPosition) {
    co_await engine::WaitForSecondsRealtime(1.2f);
    if (UnlockScreen* screen = self.Get())
        if (engine::ui::Image* icon = screen->customIcon.Get())
            if (auto* rect = engine::ui::RectTransform::Find(icon->GetGameObject())) {
                MoveAnchored(*rect, walletPosition, 1.0f);
                ScaleTo(*rect, 0.0f, 1.0f);
            }
    co_await engine::WaitForSecondsRealtime(0.5f);
    if (UnlockScreen* screen = self.Get()) screen->CloseMenu();
    co_await engine::WaitForSecondsRealtime(0.2f);
    // Done even if the screen is gone, because the amount was credited earlier and the counter
    // still has to catch up. The gain event is raised only when something was added.
    if (ResourceManager* wallet = ResourceManager::Instance()) {
        wallet->UpdateUI(type);
        if (added > 0) wallet->OnResourceGained.Raise(type, added);
    }
    if (UnlockScreen* screen = self.Get()) screen->Finish();
}

void UnlockScreen::SetPropAndShow(const UnlockableProp& prop) {
    // Copied now, since the prop may be destroyed before a queued show runs.
    std::string name = prop.PropName();
    std::string iconName = prop.PropIcon();
    Request([this, name, iconName] {
        if (engine::GameObject* header = headerRoot.Get()) header->SetActive(true);
        if (engine::ui::Text* text = titleText.Get()) text->SetText(name);
        _currentButton.Reset();
        // "Check" stands in both for an empty icon name and, on the next line, for a name the
        // atlas does not find.
        engine::ui::SpritePtr sprite = engine::ui::IconAtlas::Shared()->Find(iconName.empty() ? "Check" : iconName);
        ShowCustomIcon(sprite ? sprite : engine::ui::IconAtlas::Shared()->Find("Check"));
        OpenMenu();
        StartOnHost(ShowProp(engine::Handle<UnlockScreen>(this)));
    });
}

engine::Routine UnlockScreen::ShowProp(engine::Handle<UnlockScreen> self) {
    // If the screen is already gone the stay is zero, and the handle tests below let the routine
    // run out without effect.
    float stay = self ? self->menuStayOpenDuration : 0.0f;
    co_await engine::WaitForSecondsRealtime(stay);
    if (UnlockScreen* screen = self.Get()) screen->CloseMenu();
    co_await engine::WaitForSecondsRealtime(0.2f);
    if (UnlockScreen* screen = self.Get()) screen->Finish();
}

UnlockScreen& UnlockScreen::Build(UiRoot& ui) {
    UnlockScreen& screen = ui.AddMenu<UnlockScreen>("UnlockScreen");
    const MenuEntry entry = ui.content.EntryOr("UnlockScreen");
    screen.menuStayOpenDuration = entry.stayOpenDuration;
    screen.routineHost.Reset(&ui);
    engine::ui::RectTransform& root = UiRoot::RectOf(screen);
    engine::ui::RectTransform& header = MenuLayout::Box(root, "Header", {0.0f, 420.0f}, {900.0f, 150.0f});
    MenuLayout::Label(header, "Text", entry.title, {0.0f, 0.0f}, {900.0f, 150.0f}, 84.0f, {1.0f, 0.92f, 0.2f, 1.0f});
    screen.headerRoot.Reset(&header.GetGameObject());
    screen.titleText.Reset(&MenuLayout::Label(root, "Title", "", {0.0f, 270.0f}, {900.0f, 120.0f}, 64.0f));
    engine::ui::RectTransform& spot = MenuLayout::Box(root, "ButtonSpot", {0.0f, -20.0f}, {320.0f, 320.0f});
    // The scale also applies to the icon, a child of the spot, so its 300 units appear as 480.
    // SetButtonAndShow copies it onto a presented button.
    spot.SetLocalScale({1.6f, 1.6f, 1.0f});
    screen.buttonSpot.Reset(&spot);
    engine::ui::RectTransform& iconRect = MenuLayout::Box(spot, "CustomIcon", {0.0f, 0.0f}, {300.0f, 300.0f});
    auto& icon = iconRect.GetGameObject().AddComponent<engine::ui::Image>();
    icon.SetRaycastTarget(false);
    screen.customIcon.Reset(&icon);
    // Hidden until ShowCustomIcon gives it a sprite and switches it on.
    iconRect.GetGameObject().SetActive(false);
    return screen;
}
