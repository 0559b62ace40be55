/*
 * Draws a sprite, or a plain coloured rectangle when there is none, whole or partly filled. The
 * setters store state and mark the UI as changed, and PopulateMesh later turns that state into
 * triangles inside the rectangle that DrawRect chooses. The sprite's pixel size also serves as the
 * preferred layout size, so changing the sprite can trigger a layout rebuild as well as a redraw.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    MarkUiChanged();
    // A different sprite can change PreferredSize, so the layout has to be worked out again; this
    // is skipped while the component is not yet created.
    if (IsCreated()) LayoutRebuilder::MarkLayoutForRebuild(Rect());
}

void Image::SetType(ImageType type) {
    _type = type;
    MarkUiChanged();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    MarkUiChanged();
}

// The meaning of the number depends on the fill method: an edge for the straight fills, a starting
// side for the radial one.
void Image::SetFillOrigin(int origin) {
    _fillOrigin = origin;
    MarkUiChanged();
}

void Image::SetFillAmount(float amount) {
    // Clamping before the comparison means that setting 1.5 on an image already at 1 counts as no
    // change.
    amount = Mathf::Clamp01(amount);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    MarkUiChanged();
}

void Image::SetFillClockwise(bool on) {
    _fillClockwise = on;
    MarkUiChanged();
}

void Image::SetPreserveAspect(bool on) {
    _preserveAspect = on;
    MarkUiChanged();
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rt = Rect();
    rt.SetSizeWithCurrentAnchors(Axis::Horizontal, _sprite->PixelRect().width);
    rt.SetSizeWithCurrentAnchors(Axis::Vertical, _sprite->PixelRect().height);
}

float Image::PreferredSize(Axis axis) const {
    if (!_sprite) return 0.0f;
    return axis == Axis::Horizontal ? _sprite->PixelRect().width : _sprite->PixelRect().height;
}

engine::Rect Image::DrawRect() const {
    engine::Rect r = Rect().GetRect();
    // An empty rectangle returns here, before its height is used as a divisor.
    if (!_preserveAspect || !_sprite || r.width <= 0.0f || r.height <= 0.0f) return r;
    float aspect = _sprite->Aspect();
    float rectAspect = r.width / r.height;
    Vector2 pivot = Rect().Pivot();
    // Shrinks the one side that is too long for the sprite's aspect and shares the leftover by
    // pivot. A square sprite in a 200 by 100 rectangle becomes 100 wide, and pivot 0.5 moves it 50
    // to the right.
    if (aspect > rectAspect) {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

namespace {

// Where a ray from the centre at `angle` (radians) leaves the rectangle.
Vector2 BoundaryPoint(Vector2 c, Vector2 half, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    // The ray leaves at whichever side it reaches first, hence the smaller distance. A nearly zero
    // component counts as never reaching its side; cosine and sine are not both near zero, so t
    // stays finite.
    float tx = std::fabs(dx) > 1e-6f ? half.x / std::fabs(dx) : Mathf::Infinity;
    float ty = std::fabs(dy) > 1e-6f ? half.y / std::fabs(dy) : Mathf::Infinity;
    float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

} // namespace

void Image::PopulateMesh(UiMesh& mesh) const {
    engine::Rect r = DrawRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    Color32 color = Color32::FromColor(DrawColor());
    Vector2 uvMin = _sprite ? _sprite->UvMin() : Vector2(0, 0);
    Vector2 uvMax = _sprite ? _sprite->UvMax() : Vector2(1, 1);
    mesh.SetTexture(_sprite ? _sprite->Texture() : nullptr);
    Vector2 min = r.Min(), max = r.Max();
    // A simple image ignores the fill amount, and a full one needs no cutting, so both become a
    // single rectangle.
    if (_type == ImageType::Simple || _fillAmount >= 1.0f) {
        mesh.AddRect(min, max, uvMin, uvMax, color);
        return;
    }
    if (_fillAmount <= 0.0f) return;
    auto uvAt = [&](Vector2 p) {
        return Vector2(Mathf::LerpUnclamped(uvMin.x, uvMax.x, (p.x - min.x) / r.width),
                       Mathf::LerpUnclamped(uvMin.y, uvMax.y, (p.y - min.y) / r.height));
    };
    switch (_fillMethod) {
    case FillMethod::Horizontal: {
        float w = r.width * _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) min.x = max.x - w;
        else max.x = min.x + w;
        mesh.AddRect(min, max, uvAt(min), uvAt(max), color);
        return;
    }
    case FillMethod::Vertical: {
        float h = r.height * _fillAmount;
        if (_fillOrigin == static_cast<int>(OriginVertical::Top)) min.y = max.y - h;
        else max.y = min.y + h;
        mesh.AddRect(min, max, uvAt(min), uvAt(max), color);
        return;
    }
    case FillMethod::Radial360: {
        // A fan from the centre over the swept part of the rectangle, corners included.
        static constexpr float kOriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        int origin = _fillOrigin < 0 || _fillOrigin > 3 ? 0 : _fillOrigin;
        float start = kOriginAngles[origin] * Mathf::Deg2Rad;
        // Positive angles turn anticlockwise, so a clockwise fill sweeps a negative angle.
        float sweep = _fillAmount * 2.0f * Mathf::PI * (_fillClockwise ? -1.0f : 1.0f);
        Vector2 c = r.Center();
        Vector2 half(r.width * 0.5f, r.height * 0.5f);
        std::vector<Vector2> points;
        points.push_back(BoundaryPoint(c, half, start));
        // Corner angles in the sweep direction, in order.
        float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                                 std::atan2(-half.y, half.x)};
        std::vector<float> inside;
        for (float a : cornerAngles) {
            // Distance along the sweep direction from the start, in [0, 2pi).
            float d = _fillClockwise ? start - a : a - start;
            d = std::fmod(d, 2.0f * Mathf::PI);
            if (d < 0.0f) d += 2.0f * Mathf::PI;
            // The lower bound skips a corner that coincides with the start, and the upper one
            // drops corners the sweep has not reached.
            if (d > 1e-5f && d < std::fabs(sweep)) inside.push_back(d);
        }
        // Sorting by distance puts the corners in sweep order. For a square filled to 0.5
        // clockwise from the bottom, the corners lie at 45, 135, 225 and 315 degrees; the first
        // two are under 180, so the fan has four outer points and three triangles.
        std::sort(inside.begin(), inside.end());
        for (float d : inside) points.push_back(BoundaryPoint(c, half, start + (_fillClockwise ? -d : d)));
        points.push_back(BoundaryPoint(c, half, start + sweep));
        UiVertex centre{c, uvAt(c), color};
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            UiVertex a{points[i], uvAt(points[i]), color};
            UiVertex b{points[i + 1], uvAt(points[i + 1]), color};
            mesh.AddTriangle(centre, a, b);
        }
        return;
    }
    }
}

} // namespace engine::ui
