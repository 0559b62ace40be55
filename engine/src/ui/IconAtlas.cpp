/*
 * Draws the icon set in code and packs it into one texture. Shapes are functions that tell whether
 * a point is inside; IconLayers stacks them with colours, bottom layer first, and Paint samples
 * the stack into pixels. Build gives each icon a grid cell and a named sprite, and Shared builds
 * the atlas once on first use. Adding an icon means keeping the enum, its layers and the name
 * table in step.
 */
#include "engine/ui/IconAtlas.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

namespace {

// Shapes in icon space: x and y in -1..1, y up.
using Shape = std::function<bool(float, float)>;

// One flat colour over a shape. Position in the layer list decides what covers what.
struct Layer {
    Shape inside;
    Color32 color;
};

Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// The band between radii r0 and r1, both edges included. Comparing squared distances avoids a
// square root.
Shape Ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d >= r0 * r0 && d <= r1 * r1;
    };
}

// hx and hy are half extents, measured to the outer edge with the rounding included, so radius
// should not exceed either.
Shape Box(float cx, float cy, float hx, float hy, float radius = 0.0f) {
    return [=](float x, float y) {
        // Distances are taken from a core shrunk by radius, and points within radius of that core
        // count as inside. For half extents 0.5 by 0.7 and radius 0.08 the core is 0.42 by 0.62,
        // so the exact corner, 0.08 away on both axes, falls outside.
        float dx = std::fabs(x - cx) - (hx - radius), dy = std::fabs(y - cy) - (hy - radius);
        if (dx <= 0.0f && dy <= 0.0f) return true;
        float ox = std::fmax(dx, 0.0f), oy = std::fmax(dy, 0.0f);
        return ox * ox + oy * oy <= radius * radius && dx <= radius && dy <= radius;
    };
}

// Even-odd test: a ray towards larger x flips the answer at each edge it crosses, so concave
// outlines such as the star work and the winding direction does not matter.
Shape Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](float x, float y) {
        bool in = false;
        // j trails i by one and starts at the last point, which closes the outline without
        // repeating the first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2& a = pts[i];
            const Vector2& b = pts[j];
            // The first condition holds only when the edge's ends lie on different sides of y, so
            // b.y - a.y cannot be zero in the division.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
}

// A thick line with round ends. The end points must differ, since the squared length is a divisor.
Shape Segment(float x0, float y0, float x1, float y1, float halfWidth) {
    return [=](float x, float y) {
        float vx = x1 - x0, vy = y1 - y0;
        // t is the nearest position along the line; clamping it to 0..1 makes points beyond an end
        // measure to that end, which rounds it.
        float t = Mathf::Clamp01(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy));
        float dx = x - (x0 + vx * t), dy = y - (y0 + vy * t);
        return dx * dx + dy * dy <= halfWidth * halfWidth;
    };
}

Shape Star(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up, alternate between the outer and inner
        // radius to give five tips.
        float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
        float r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    return Polygon(std::move(pts));
}

// The inside of an implicit heart curve: the expression is negative within and positive outside.
// Adding 0.1 to the scaled y moves the drawing down by 0.1 * scale.
Shape Heart(float scale) {
    return [=](float x, float y) {
        x /= scale;
        y = y / scale + 0.1f;
        float a = x * x + y * y - 0.55f;
        return a * a * a - x * x * y * y * y <= 0.0f;
    };
}

Shape Grow(const Shape& s, float by) {
    // A shape widened by `by` (for outlines): inside when any of 8 offsets is inside.
    return [=](float x, float y) {
        if (s(x, y)) return true;
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * Mathf::PI / 4.0f;
            if (s(x + std::cos(a) * by, y + std::sin(a) * by)) return true;
        }
        return false;
    };
}

constexpr Color32 kOutline{30, 24, 20, 255};

// The outline must go in first: the grown shape contains the original, so in the other order it
// would hide the fill. The border is 0.07 in icon space, or 3.5% of the icon's width.
void Outlined(std::vector<Layer>& layers, const Shape& s, Color32 fill) {
    layers.push_back({Grow(s, 0.07f), kOutline});
    layers.push_back({s, fill});
}

// The facet shares the top and bottom points of the body and stays inside it, so the outline
// remains unbroken.
std::vector<Layer> Crystal(Color32 body, Color32 facet) {
    std::vector<Layer> l;
    Shape gem = Polygon({{0.0f, 0.9f}, {0.5f, 0.35f}, {0.35f, -0.85f}, {-0.35f, -0.85f}, {-0.5f, 0.35f}});
    Outlined(l, gem, body);
    l.push_back({Polygon({{0.0f, 0.9f}, {0.15f, 0.3f}, {0.0f, -0.85f}, {-0.2f, 0.3f}}), facet});
    return l;
}

// Each box is smaller than the one before, so what shows of the lower ones are bands: 0.07 of
// outline, then 0.15 of border colour. Only the border differs between the hero icons.
std::vector<Layer> HeroCard(Color32 border) {
    std::vector<Layer> l;
    l.push_back({Box(0, 0, 0.72f, 0.92f, 0.15f), kOutline});
    l.push_back({Box(0, 0, 0.65f, 0.85f, 0.12f), border});
    l.push_back({Box(0, 0, 0.5f, 0.7f, 0.08f), Color32{235, 228, 210, 255}});
    l.push_back({Circle(0, 0.2f, 0.22f), Color32{90, 70, 60, 255}});
    l.push_back({Box(0, -0.42f, 0.36f, 0.22f, 0.18f), Color32{90, 70, 60, 255}});
    return l;
}

// Layers are listed from bottom to top. An id without a drawing, Count included, yields an empty
// list, which Paint turns into a transparent cell.
std::vector<Layer> IconLayers(IconId id) {
    std::vector<Layer> l;
    switch (id) {
    case IconId::Wood:
        Outlined(l, Box(-0.1f, 0, 0.75f, 0.38f, 0.2f), Color32{140, 90, 45, 255});
        l.push_back({Circle(0.6f, 0, 0.36f), Color32{222, 184, 135, 255}});
        l.push_back({Ring(0.6f, 0, 0.15f, 0.2f), Color32{160, 110, 60, 255}});
        break;
    case IconId::Crystal: l = Crystal({70, 140, 240, 255}, {170, 210, 255, 255}); break;
    case IconId::Meat:
        // The bone goes in before the meat, whose circle then covers the bone's upper end.
        l.push_back({Segment(0.1f, -0.1f, 0.65f, -0.65f, 0.12f), Color32{245, 240, 230, 255}});
        l.push_back({Circle(0.72f, -0.55f, 0.14f), Color32{245, 240, 230, 255}});
        l.push_back({Circle(0.55f, -0.75f, 0.14f), Color32{245, 240, 230, 255}});
        Outlined(l, Circle(-0.2f, 0.2f, 0.55f), Color32{170, 70, 50, 255});
        l.push_back({Circle(-0.35f, 0.35f, 0.18f), Color32{210, 110, 85, 255}});
        break;
    case IconId::Coin:
        Outlined(l, Circle(0, 0, 0.85f), Color32{230, 180, 40, 255});
        l.push_back({Ring(0, 0, 0.55f, 0.65f), Color32{190, 140, 20, 255}});
        l.push_back({Box(0, 0, 0.12f, 0.35f), Color32{190, 140, 20, 255}});
        break;
    case IconId::RedCrystal: l = Crystal({210, 40, 50, 255}, {255, 150, 150, 255}); break;
    case IconId::Gem: {
        Shape gem = Polygon({{-0.85f, 0.25f}, {-0.45f, 0.7f}, {0.45f, 0.7f}, {0.85f, 0.25f}, {0.0f, -0.85f}});
        Outlined(l, gem, Color32{40, 200, 170, 255});
        l.push_back({Polygon({{-0.45f, 0.7f}, {0.45f, 0.7f}, {0.25f, 0.25f}, {-0.25f, 0.25f}}), Color32{150, 245, 225, 255}});
        break;
    }
    case IconId::HeroCommon: l = HeroCard({150, 150, 150, 255}); break;
    case IconId::HeroRare: l = HeroCard({60, 120, 230, 255}); break;
    case IconId::HeroEpic: l = HeroCard({150, 70, 210, 255}); break;
    case IconId::HeroLegendary: l = HeroCard({245, 150, 30, 255}); break;
    case IconId::Star: Outlined(l, Star(0, -0.05f, 0.9f, 0.4f), Color32{250, 210, 40, 255}); break;
    case IconId::Health: Outlined(l, Heart(0.95f), Color32{225, 45, 60, 255}); break;
    case IconId::Attack:
        // This outline is made by hand: a dark segment 0.06 wider on each side that also starts
        // further back than the blade above it.
        l.push_back({Segment(-0.55f, -0.55f, 0.7f, 0.7f, 0.16f), kOutline});
        l.push_back({Segment(-0.45f, -0.45f, 0.7f, 0.7f, 0.1f), Color32{215, 220, 230, 255}});
        l.push_back({Segment(-0.6f, -0.2f, -0.2f, -0.6f, 0.09f), Color32{220, 170, 40, 255}});
        l.push_back({Segment(-0.55f, -0.55f, -0.8f, -0.8f, 0.09f), Color32{120, 75, 40, 255}});
        break;
    case IconId::Speed:
        l.push_back({Polygon({{-0.8f, 0.7f}, {-0.3f, 0.7f}, {0.2f, 0.0f}, {-0.3f, -0.7f}, {-0.8f, -0.7f}, {-0.3f, 0.0f}}),
                     Color32{60, 190, 80, 255}});
        // The same chevron moved right by 0.7, leaving a gap of 0.2 between the two.
        l.push_back({Polygon({{-0.1f, 0.7f}, {0.4f, 0.7f}, {0.9f, 0.0f}, {0.4f, -0.7f}, {-0.1f, -0.7f}, {0.4f, 0.0f}}),
                     Color32{60, 190, 80, 255}});
        break;
    case IconId::CombatPower: {
        Shape flame = [](float x, float y) {
            // A circle of radius 0.5 makes the base, and above its centre a taper starts at the
            // same half width of 0.5 and reaches zero at y = 0.9, so the two parts meet without a
            // step.
            if (x * x + (y + 0.35f) * (y + 0.35f) <= 0.5f * 0.5f) return true;
            return y >= -0.35f && y <= 0.9f && std::fabs(x) <= 0.5f * (0.9f - y) / 1.25f;
        };
        Outlined(l, flame, Color32{245, 120, 30, 255});
        l.push_back({Circle(0, -0.4f, 0.25f), Color32{255, 220, 90, 255}});
        break;
    }
    case IconId::ArrowUp:
        Outlined(l, Polygon({{0.0f, 0.9f}, {0.75f, 0.1f}, {0.3f, 0.1f}, {0.3f, -0.85f}, {-0.3f, -0.85f}, {-0.3f, 0.1f}, {-0.75f, 0.1f}}),
                 Color32{70, 210, 70, 255});
        break;
    case IconId::Lock:
        // The shackle is the upper half of a ring from 0.3 to 0.5, and the two boxes below
        // continue its ends over the same x range. The body comes later and covers where they
        // enter it.
        l.push_back({[](float x, float y) { return y >= 0.0f && x * x + y * y >= 0.3f * 0.3f && x * x + y * y <= 0.5f * 0.5f; },
                     Color32{140, 140, 150, 255}});
        l.push_back({Box(0.4f, -0.05f, 0.1f, 0.1f), Color32{140, 140, 150, 255}});
        l.push_back({Box(-0.4f, -0.05f, 0.1f, 0.1f), Color32{140, 140, 150, 255}});
        Outlined(l, Box(0, -0.4f, 0.65f, 0.45f, 0.1f), Color32{200, 170, 60, 255});
        l.push_back({Circle(0, -0.35f, 0.12f), kOutline});
        break;
    case IconId::Check:
        l.push_back({Segment(-0.7f, 0.0f, -0.2f, -0.55f, 0.16f), Color32{60, 200, 80, 255}});
        // Starts where the first stroke ends; the round ends of equal width make a smooth joint.
        l.push_back({Segment(-0.2f, -0.55f, 0.75f, 0.6f, 0.16f), Color32{60, 200, 80, 255}});
        break;
    case IconId::Timer:
        Outlined(l, Circle(0, 0, 0.85f), Color32{245, 245, 240, 255});
        l.push_back({Ring(0, 0, 0.72f, 0.85f), Color32{70, 110, 180, 255}});
        l.push_back({Segment(0, 0, 0, 0.55f, 0.07f), kOutline});
        l.push_back({Segment(0, 0, 0.4f, 0.0f, 0.07f), kOutline});
        break;
    case IconId::Ad:
        Outlined(l, Box(0, 0, 0.8f, 0.8f, 0.25f), Color32{130, 60, 200, 255});
        l.push_back({Polygon({{-0.3f, 0.45f}, {0.5f, 0.0f}, {-0.3f, -0.45f}}), Color32{255, 255, 255, 255}});
        break;
    case IconId::Count: break;
    }
    return l;
}

// Writes one icon into the square cell whose lowest pixel is (ox, oy). Each pixel averages 16
// samples, which softens the edges.
void Paint(Texture2D& tex, int ox, int oy, const std::vector<Layer>& layers) {
    constexpr int S = IconAtlas::IconSize;
    constexpr int N = 4;  // 4x4 samples per pixel
    for (int py = 0; py < S; ++py) {
        for (int px = 0; px < S; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < N; ++sy) {
                for (int sx = 0; sx < N; ++sx) {
                    // The 0.5 centres each sample in its quarter of a pixel, and the rest maps
                    // 0..S to -1..1. y grows with the pixel row, so row 0 is the bottom of the
                    // icon.
                    float x = ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / N) / S) * 2.0f - 1.0f;
                    float y = ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / N) / S) * 2.0f - 1.0f;
                    // Searches from the top layer down and stops at the first hit; layers are not
                    // blended with those beneath them.
                    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
                        if (it->inside(x, y)) {
                            float ca = it->color.a / 255.0f;
                            r += it->color.r * ca;
                            g += it->color.g * ca;
                            b += it->color.b * ca;
                            a += ca;
                            break;
                        }
                    }
                }
            }
            Color32 c(0, 0, 0, 0);
            if (a > 0.0f) {
                // Colour is weighted by alpha and divided by the alpha sum, so empty samples thin
                // an edge pixel without darkening it. If 4 of 16 samples hit an opaque layer, the
                // pixel keeps that layer's colour with alpha 64. The check on a avoids dividing by
                // zero.
                c = Color32(static_cast<uint8_t>(r / a), static_cast<uint8_t>(g / a), static_cast<uint8_t>(b / a),
                            static_cast<uint8_t>(Mathf::RoundToInt(a / (N * N) * 255.0f)));
            }
            tex.SetPixel(ox + px, oy + py, c);
        }
    }
}

} // namespace

const char* IconAtlas::Name(IconId id) {
    // Indexed by the enum value, so the order here must match IconId; a new icon in the middle of
    // the enum needs its name at the same place.
    static constexpr const char* kNames[] = {"Wood",   "Crystal",    "Meat",     "Coin",    "RedCrystal",
                                             "Gem",    "HeroCommon", "HeroRare", "HeroEpic", "HeroLegendary",
                                             "Star",   "Health",     "Attack",   "Speed",   "CombatPower",
                                             "ArrowUp", "Lock",      "Check",    "Timer",   "Ad"};
    int i = static_cast<int>(id);
    return i >= 0 && i < static_cast<int>(IconId::Count) ? kNames[i] : "";
}

SpriteAtlasPtr IconAtlas::Build() {
    constexpr int count = static_cast<int>(IconId::Count);
    // Rounds up so a partly filled last row gets its space: 20 icons in 8 columns would need 27 /
    // 8 = 3 rows.
    constexpr int rows = (count + Columns - 1) / Columns;
    auto tex = std::make_shared<Texture2D>(Columns * IconSize, rows * IconSize, "IconAtlas");
    // Cells after the last icon are never painted, so the clear has to cover the whole texture.
    tex->Fill(Color32(0, 0, 0, 0));
    auto atlas = std::make_shared<SpriteAtlas>();
    for (int i = 0; i < count; ++i) {
        int ox = (i % Columns) * IconSize;
        int oy = (rows - 1 - i / Columns) * IconSize;  // first row at the top of the image
        auto id = static_cast<IconId>(i);
        Paint(*tex, ox, oy, IconLayers(id));
        atlas->Add(std::make_shared<Sprite>(
            tex, engine::Rect(static_cast<float>(ox), static_cast<float>(oy), IconSize, IconSize), Name(id)));
    }
    return atlas;
}

const SpriteAtlasPtr& IconAtlas::Shared() {
    // A function-local static is initialised once, on the first call, which therefore pays for
    // painting all icons; later calls return the same atlas.
    static const SpriteAtlasPtr shared = Build();
    return shared;
}

} // namespace engine::ui
