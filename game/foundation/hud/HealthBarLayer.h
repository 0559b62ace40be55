#pragma once
// The HUD's layer of unit health bars: a full-screen rectangle under the HUD's counters that holds the picture
// of every health bar and, each frame after the camera has moved, places each shown bar above its unit. Bars
// that are down (an enemy at full health) are not visited: the layer keeps the shown ones apart.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Singleton.h"

class DamageableHealthBar;

class HealthBarLayer : public Singleton<HealthBarLayer> {
public:
    /// A layer stretched over `parent` (the HUD root), drawn under what is added to it later.
    static HealthBarLayer& Create(engine::ui::RectTransform& parent);

    engine::ui::RectTransform* Rect() const { return _rect.Get(); }
    void Register(DamageableHealthBar& bar);
    void Unregister(const DamageableHealthBar& bar);
    /// A registered bar went up or down (its health changed).
    void ShownChanged(DamageableHealthBar& bar);
    /// Bars of active units whose picture is up on the screen now.
    int ShownCount() const;
    /// Places every bar now (LateUpdate does it each frame).
    void PlaceAll();

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    engine::Handle<engine::ui::RectTransform> _rect;
    std::vector<engine::Handle<DamageableHealthBar>> _bars;
    std::vector<engine::Handle<DamageableHealthBar>> _shownBars;  // the registered bars that are up
};
