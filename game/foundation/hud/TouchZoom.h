#pragma once
// Pinch-zooms a large UI image about the point between the two fingers, within a scale range, and shifts it so
// it always covers its frame. The pan is off while two fingers are down.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utilities/RangeFloat.h"

class TouchZoom : public engine::Component {
public:
    Zubaris::Utilities::RangeFloat zoomScaleRange{1.0f, 3.0f};
    float zoomSpeed = 1.0f;
    bool resetOnDisable = true;
    std::vector<engine::Handle<engine::Component>> disableWhileZooming;
    /// The frame the image must cover.
    engine::Handle<engine::ui::RectTransform> sizeRectTransform;

    bool IsZooming() const { return _isZooming; }
    void SetMidPoint(engine::Vector2 midPoint) { _midPoint = midPoint; }
    void Zoom(float intensity);

protected:
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Handle<engine::ui::RectTransform> _connectedRectTransform;
    engine::Vector2 _midPoint;
    std::array<engine::Vector3, 4> _corners{};
    std::array<engine::Vector3, 4> _parentCorners{};
    bool _isZooming = false;
};
