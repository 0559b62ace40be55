#pragma once
// Small value types shared by the UI toolkit: alignment, axes, edges and padding.
namespace engine::ui {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

/// 0 = left, 0.5 = centre, 1 = right.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0 = top, 0.5 = middle, 1 = bottom (measured downwards, as layout groups place rows).
inline float VerticalFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

/// Layout axes.
enum class Axis { Horizontal = 0, Vertical = 1 };

/// Edges of a parent rectangle (RectTransform::SetInsetAndSizeFromParentEdge).
enum class Edge { Left, Right, Top, Bottom };

/// Inner padding in UI units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

} // namespace engine::ui
