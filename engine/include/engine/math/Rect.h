/*
 * Describes a 2D rectangle by one corner and a size, deriving the far edges on demand so that
 * moving x or y moves the whole shape. Point tests treat it as half-open, and overlap tests need a
 * shared area. Reversed corners or negative sizes are stored as given, and Contains is then false
 * for every point.
 */
#pragma once
#include "engine/math/Vector2.h"

namespace engine {

/// 2D rectangle from its lower-left corner (x, y) with a width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Min() const { return {xMin(), yMin()}; }
    constexpr Vector2 Max() const { return {xMax(), yMax()}; }
    // The low edges are inside and the high edges outside, so a point on the border between two
    // adjoining rectangles belongs to just one of them.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons mean shared edges do not count: x ranges 0..10 and 10..15 fail because 10
    // < 10 is false.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    bool operator==(const Rect& o) const {
        return Mathf::Approximately(x, o.x) && Mathf::Approximately(y, o.y) && Mathf::Approximately(width, o.width) &&
               Mathf::Approximately(height, o.height);
    }
};

} // namespace engine
