#pragma once
// A small world board that lists a cost: one label per resource (amount and icon) laid out in one column
// of up to three or two columns of up to three, on a background sized to fit. It pops in and out by
// scaling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/ResourceAmountPair.h"
#include "world/CostSlot.h"

class ResourceTakerUIController : public engine::Component {
public:
    struct Layout {
        std::vector<engine::Vector3> positions;  ///< label local positions, in label order
        bool twoColumns = false;
        float backgroundHeight = 1.75f;
    };

    engine::Handle<engine::GameObject> uiRoot;
    std::vector<engine::Handle<CostSlot>> resourceAmountUIs;
    float uiHorizontalOffset = 1.0f;  ///< [Units: m] a column's distance from the middle
    float uiVerticalOffset = 0.75f;   ///< [Units: m] the distance between rows
    bool changeBackgroundWidth = true;
    engine::Handle<engine::SpriteRenderer> background;

    void ToggleOnUI(bool animate);
    void ToggleOffUI(bool animate);
    /// Shows the entries of `resources` on the labels, hides the rest and sizes the background.
    void UpdateUI(const std::vector<ResourceAmountPair>& resources);

    /// Where n labels go with offsets h (columns) and v (rows), and the background's height.
    static Layout LayoutFor(size_t n, float h, float v);

protected:
    void OnDestroy() override;

private:
    engine::Tween _scaleTween;
};
