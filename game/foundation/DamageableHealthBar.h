#pragma once
// A health bar over a unit. The health component sets it to current / maximum health after every change; the
// bar hides at 0 and, with autoHide, at full health. Its picture lives on the HUD's health-bar layer (a
// HealthBarLayer), which places it above the unit each frame; without a layer the bar keeps its state unseen.
// It goes away with its unit and hides while the unit is inactive (a pooled enemy).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class HealthBarLayer;

namespace engine {
class Camera;
}

class DamageableHealthBar : public engine::Component {
public:
    /// The looks of the two sides: heroes' bars stay up and are green, enemies' hide at full health and are red.
    enum class Side { Hero, Enemy };

    engine::Handle<engine::ui::Image> fill;
    engine::Color aboveHalfColor{0.3f, 0.9f, 0.3f, 1.0f};
    engine::Color belowHalfColor{1.0f, 0.8f, 0.15f, 1.0f};
    bool autoHide = true;
    /// [Units: m] height of the bar above the unit's feet.
    float height = 2.2f;
    /// [Units: UI] size of the bar on the HUD canvas.
    engine::Vector2 size{130.0f, 18.0f};

    /// A bar of that side on `unit`, handed to the unit's health component (Damageable) when it has one.
    static DamageableHealthBar& AttachTo(engine::GameObject& unit, Side side, float barHeight);

    /// Current health over maximum health, 0..1.
    virtual void Set(float norm);
    /// Takes changed settings (size, colours, autoHide) into the picture and shows the unit's health.
    void ApplyLook();

    /// The bar is up (health says so); it is drawn while its unit is active and in front of the camera.
    bool IsShown() const { return _shown; }
    float FillAmount() const;
    /// The bar's picture on the layer (null before the bar has made it).
    engine::ui::RectTransform* View() const { return _view.Get(); }
    /// Places the picture at the unit's screen point (the layer calls it each frame with its bottom-left
    /// corner in screen pixels); hides it off camera.
    void Place(engine::Vector2 layerOrigin, float scaleFactor);
    /// The same through the given camera (null: none), which the layer looks up once for all its bars.
    void Place(engine::Vector2 layerOrigin, float scaleFactor, const engine::Camera* camera);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureView();
    void Apply(float norm);
    void ApplyHealth();
    void ApplyVisibility();

    engine::Handle<engine::ui::RectTransform> _view;
    engine::Handle<engine::ui::Image> _back;
    bool _shown = false;
    bool _onScreen = true;
    float _fill = 1.0f;
};
