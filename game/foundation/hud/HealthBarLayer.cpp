/*
 * Keeps two handle lists over the same bars: the registered ones, and the subset that is up.
 * Register fills both and moves the bar's picture under the layer, ShownChanged updates the
 * subset, and Unregister removes the bar from both. LateUpdate then walks only the shown list.
 */
#include "foundation/hud/HealthBarLayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/DamageableHealthBar.h"

HealthBarLayer& HealthBarLayer::Create(engine::ui::RectTransform& parent) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Create("HealthBars", &parent);
    rect.Stretch();
    auto& layer = rect.GetGameObject().AddComponent<HealthBarLayer>();
    return layer;
}

void HealthBarLayer::OnCreate() {
    Singleton<HealthBarLayer>::OnCreate();
    // Must be set before the bars register, since Register moves a picture only when the layer has
    // its rectangle.
    _rect.Reset(engine::ui::RectTransform::Find(GetGameObject()));
    // Units made before the HUD (pooled enemies, the squad) hand their bars over now.
    for (DamageableHealthBar* bar : engine::FindObjectsOfType<DamageableHealthBar>(false)) Register(*bar);
}

void HealthBarLayer::Register(DamageableHealthBar& bar) {
    // A second call for the same bar changes nothing, so it gets a single entry.
    for (const auto& handle : _bars)
        if (handle.Get() == &bar) return;
    _bars.emplace_back(&bar);
    if (bar.IsShown()) _shownBars.emplace_back(&bar);
    if (engine::ui::RectTransform* view = bar.View(); view != nullptr && _rect.Get() != nullptr)
        if (view->ParentRect() != _rect.Get()) view->GetTransform().SetParent(&_rect->GetTransform(), false);
}

void HealthBarLayer::Unregister(const DamageableHealthBar& bar) {
    // Handles whose bar no longer exists are swept out along with the one asked for.
    auto gone = [&bar](const engine::Handle<DamageableHealthBar>& h) { return h.Get() == nullptr || h.Get() == &bar; };
    std::erase_if(_bars, gone);
    std::erase_if(_shownBars, gone);
}

void HealthBarLayer::ShownChanged(DamageableHealthBar& bar) {
    // Erased first and added back below, so repeated calls leave one entry.
    std::erase_if(_shownBars, [&bar](const engine::Handle<DamageableHealthBar>& h) { return h.Get() == nullptr || h.Get() == &bar; });
    if (!bar.IsShown()) return;
    // Only a registered bar may enter the shown list.
    for (const auto& handle : _bars)
        if (handle.Get() == &bar) {
            _shownBars.emplace_back(&bar);
            return;
        }
}

// Counts by the picture's own active flag over the registered bars, not by the length of
// _shownBars.
int HealthBarLayer::ShownCount() const {
    int count = 0;
    for (const auto& handle : _bars)
        if (const DamageableHealthBar* bar = handle.Get())
            if (const engine::ui::RectTransform* view = bar->View(); view != nullptr && view->GetGameObject().ActiveSelf())
                ++count;
    return count;
}

void HealthBarLayer::PlaceAll() {
    engine::ui::RectTransform* rect = _rect.Get();
    if (rect == nullptr) return;
    engine::ui::Canvas* canvas = rect->GetCanvas();
    float scale = canvas != nullptr ? canvas->RootCanvas().ScaleFactor() : 1.0f;
    // The negated test also catches NaN, which a plain "scale <= 0" would let through.
    if (!(scale > 0.0f)) scale = 1.0f;
    // The layer may be inset from the screen's edges (the safe area): bars are placed from its own corner.
    engine::Vector3 corner = rect->GetWorldCorners()[0];
    engine::Vector2 origin{corner.x, corner.y};
    const engine::Camera* camera = engine::Camera::Main();
    for (const auto& handle : _shownBars)
        if (DamageableHealthBar* bar = handle.Get()) bar->Place(origin, scale, camera);
}

void HealthBarLayer::LateUpdate() { PlaceAll(); }
