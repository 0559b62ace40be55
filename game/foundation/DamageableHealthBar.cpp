/*
 * Turns a health ratio into a picture on the health-bar layer and decides when it is seen. Apply
 * derives the fill, colour and shown state from the ratio; Place, called by the layer, follows the
 * unit and notes whether it is in front of the camera. ApplyVisibility joins both states with the
 * enabled state, so a change to one of them must be followed by a call to it.
 */
#include "foundation/DamageableHealthBar.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/Damageable.h"
#include "foundation/hud/HealthBarLayer.h"

DamageableHealthBar& DamageableHealthBar::AttachTo(engine::GameObject& unit, Side side, float barHeight) {
    auto& bar = unit.AddComponent<DamageableHealthBar>();
    bar.height = barHeight;
    if (side == Side::Enemy) {
        bar.aboveHalfColor = {0.92f, 0.2f, 0.18f, 1.0f};
        bar.belowHalfColor = {0.6f, 0.05f, 0.35f, 1.0f};
        bar.autoHide = true;
        bar.size = {110.0f, 16.0f};
    } else {
        bar.autoHide = false;
    }
    // Linked only if the Damageable is already on the unit; one added later has to be given the
    // bar separately.
    if (auto* health = unit.GetComponent<Damageable>()) health->healthBar.Reset(&bar);
    // The picture may already exist with the default size and colours, so the side's settings are
    // carried into it here.
    bar.ApplyLook();
    return bar;
}

void DamageableHealthBar::Set(float norm) { Apply(norm); }

void DamageableHealthBar::Apply(float norm) {
    bool wasShown = _shown;
    // Exact comparisons suit the ratios from Damageable: empty health gives exactly 0 and full
    // health exactly 1. At 0 the old fill stays, as the bar is hidden.
    if (norm == 0.0f) {
        _shown = false;
    } else if (norm == 1.0f) {
        _fill = 1.0f;
        _shown = !autoHide;
        if (engine::ui::Image* image = fill.Get()) image->SetColor(aboveHalfColor);
    } else {
        _fill = norm;
        _shown = true;
        // Exactly half still takes the upper colour: 50 of 100 does, 49 of 100 does not.
        if (engine::ui::Image* image = fill.Get()) image->SetColor(norm < 0.5f ? belowHalfColor : aboveHalfColor);
    }
    if (engine::ui::Image* image = fill.Get()) image->SetFillAmount(_fill);
    if (_shown != wasShown)
        if (HealthBarLayer* layer = HealthBarLayer::Instance()) layer->ShownChanged(*this);
    ApplyVisibility();
}

float DamageableHealthBar::FillAmount() const { return _fill; }

void DamageableHealthBar::OnCreate() { EnsureView(); }

void DamageableHealthBar::ApplyLook() {
    if (engine::ui::RectTransform* view = _view.Get()) view->SetSizeDelta(size);
    ApplyHealth();
}

void DamageableHealthBar::ApplyHealth() {
    // Without a maximum above 0 there is no ratio to form, so the bar counts as full and autoHide
    // decides whether it shows.
    if (auto* health = GetComponent<Damageable>(); health != nullptr && health->MaxHealth() > 0.0f)
        Apply(health->CurrentHealth() / health->MaxHealth());
    else
        Apply(1.0f);
}

void DamageableHealthBar::EnsureView() {
    if (_view.Get() != nullptr) return;
    HealthBarLayer* layer = HealthBarLayer::Instance();
    engine::ui::RectTransform* parent = layer != nullptr ? layer->Rect() : nullptr;
    engine::ui::RectTransform& view = engine::ui::RectTransform::Create(GetGameObject().Name() + " Health", parent, false);
    // Anchored at the parent's bottom-left corner, from which Place measures; the pivot at the
    // bottom middle centres the bar over the point.
    view.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    view.SetPivot({0.5f, 0.0f});
    view.SetSizeDelta(size);
    // A dark frame around the fill keeps the bar readable over bright ground.
    auto& back = view.GetGameObject().AddComponent<engine::ui::Image>();
    back.SetColor({0.05f, 0.05f, 0.07f, 0.85f});
    back.SetRaycastTarget(false);
    engine::ui::RectTransform& fillRect = engine::ui::RectTransform::Create("Fill", &view);
    fillRect.Stretch();
    // Leaves a frame of 3 units on each side: a bar of 130 by 18 has a fill area of 124 by 12.
    fillRect.SetOffsetMin({3.0f, 3.0f});
    fillRect.SetOffsetMax({-3.0f, -3.0f});
    auto& image = fillRect.GetGameObject().AddComponent<engine::ui::Image>();
    image.SetType(engine::ui::ImageType::Filled);
    image.SetFillMethod(engine::ui::FillMethod::Horizontal);
    image.SetFillAmount(_fill);
    image.SetColor(aboveHalfColor);
    image.SetRaycastTarget(false);
    fill.Reset(&image);
    _back.Reset(&back);
    _view.Reset(&view);
    // Units that never took a hit show their bar when it does not hide at full health.
    ApplyHealth();
}

void DamageableHealthBar::OnEnable() {
    if (HealthBarLayer* layer = HealthBarLayer::Instance()) layer->Register(*this);
    ApplyVisibility();
}

void DamageableHealthBar::OnDisable() {
    if (HealthBarLayer* layer = HealthBarLayer::Instance()) layer->Unregister(*this);
    // The picture is not a child of the unit, so it has to be hidden here, and destroyed in
    // OnDestroy, by hand.
    if (engine::ui::RectTransform* view = _view.Get()) view->GetGameObject().SetActive(false);
}

void DamageableHealthBar::OnDestroy() {
    if (engine::ui::RectTransform* view = _view.Get()) engine::GameObject::Destroy(&view->GetGameObject());
}

void DamageableHealthBar::Place(engine::Vector2 layerOrigin, float scaleFactor) {
    Place(layerOrigin, scaleFactor, engine::Camera::Main());
}

void DamageableHealthBar::Place(engine::Vector2 layerOrigin, float scaleFactor, const engine::Camera* camera) {
    if (!_shown) return;
    engine::ui::RectTransform* view = _view.Get();
    if (view == nullptr) return;
    bool onScreen = false;
    if (camera != nullptr) {
        engine::Vector3 screen = camera->WorldToScreenPoint(GetTransform().Position() + engine::Vector3(0.0f, height, 0.0f));
        // A point behind the camera still projects to some x and y, so the depth decides whether
        // the position may be used.
        onScreen = screen.z > 0.01f;
        // Dividing by the scale turns pixels into canvas units: 960 pixels from the origin at
        // scale 2 give 480.
        if (onScreen)
            view->SetAnchoredPosition({(screen.x - layerOrigin.x) / scaleFactor, (screen.y - layerOrigin.y) / scaleFactor});
    }
    if (onScreen != _onScreen) {
        _onScreen = onScreen;
        ApplyVisibility();
    }
}

void DamageableHealthBar::ApplyVisibility() {
    engine::ui::RectTransform* view = _view.Get();
    if (view == nullptr) return;
    bool visible = _shown && _onScreen && IsActiveAndEnabled();
    if (view->GetGameObject().ActiveSelf() != visible) view->GetGameObject().SetActive(visible);
}
