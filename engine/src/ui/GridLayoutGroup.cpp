/*
 * Arranges children in a grid of equal cells. CalculateAlongAxis reports the size the grid wants
 * on one axis, and SetCellsAlongAxis then sizes and places the children. The horizontal pass has
 * to come before the vertical one, because the row count of an unconstrained grid depends on the
 * final width. Each setter stores its value and calls Changed().
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridLayoutGroup::SetCellSize(Vector2 size) {
    _cellSize = size;
    Changed();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    _spacing = spacing;
    Changed();
}
void GridLayoutGroup::SetStartCorner(GridCorner corner) {
    _startCorner = corner;
    Changed();
}
void GridLayoutGroup::SetStartAxis(Axis axis) {
    _startAxis = axis;
    Changed();
}
void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    _constraint = constraint;
    Changed();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // A count of at least 1 keeps the divisions by _constraintCount below from dividing by zero.
    _constraintCount = std::max(1, count);
    Changed();
}

void GridLayoutGroup::CalculateAlongAxis(Axis axis) {
    int n = static_cast<int>(_rectChildren.size());
    if (axis == Axis::Horizontal) {
        int minColumns = 1, preferredColumns = 1;
        if (_constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = _constraintCount;
        } else if (_constraint == GridConstraint::FixedRowCount) {
            // Integer division rounded up: 7 children in 3 fixed rows need (7 + 2) / 3 = 3
            // columns.
            minColumns = preferredColumns = (n + _constraintCount - 1) / _constraintCount;
        } else {
            // Without a constraint the grid prefers a roughly square shape, so 10 children ask for
            // 4 columns, while the minimum stays at one column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        minColumns = std::max(minColumns, 1);
        preferredColumns = std::max(preferredColumns, 1);
        float pad = Padding().Horizontal();
        // Each column brings one spacing, so the surplus last one is taken off: 3 columns of 100
        // with spacing 10 give 330 - 10 = 320, plus padding.
        SetTotals(axis, pad + (_cellSize.x + _spacing.x) * static_cast<float>(minColumns) - _spacing.x,
                  pad + (_cellSize.x + _spacing.x) * static_cast<float>(preferredColumns) - _spacing.x, -1.0f);
        return;
    }
    int rows = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        rows = (n + _constraintCount - 1) / _constraintCount;
    } else if (_constraint == GridConstraint::FixedRowCount) {
        rows = _constraintCount;
    } else {
        float width = Rect().GetRect().width;
        // Adding one spacing makes up for the last column having none after it, and 0.001 keeps
        // rounding error from dropping a column that fits exactly. A width of 320 without padding,
        // with cells of 100 and spacing 10, gives 330 / 110 = 3.
        int cellCountX = std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                                  (_cellSize.x + _spacing.x))));
        rows = (n + cellCountX - 1) / cellCountX;
    }
    rows = std::max(rows, 1);
    float h = Padding().Vertical() + (_cellSize.y + _spacing.y) * static_cast<float>(rows) - _spacing.y;
    SetTotals(axis, h, h, -1.0f);
}

void GridLayoutGroup::SetCellsAlongAxis(Axis axis) {
    // Sizes are set in the horizontal pass, positions of both axes in the vertical one (they need
    // the final width and height).
    if (axis == Axis::Horizontal) {
        for (RectTransform* child : _rectChildren) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    Vector2 size = Rect().GetRect().Size();
    int n = static_cast<int>(_rectChildren.size());
    int cellCountX = 1, cellCountY = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        cellCountX = _constraintCount;
        cellCountY = n > 0 ? (n + cellCountX - 1) / cellCountX : 1;
    } else if (_constraint == GridConstraint::FixedRowCount) {
        cellCountY = _constraintCount;
        cellCountX = n > 0 ? (n + cellCountY - 1) / cellCountY : 1;
    } else {
        // A cell plus spacing of zero or less would make the division meaningless, so the count
        // becomes a huge number, which the clamps below cut down to what the children need.
        cellCountX = _cellSize.x + _spacing.x <= 0.0f
                         ? 1000000
                         : std::max(1, static_cast<int>(std::floor((size.x - Padding().Horizontal() + _spacing.x + 0.001f) /
                                                                   (_cellSize.x + _spacing.x))));
        cellCountY = _cellSize.y + _spacing.y <= 0.0f
                         ? 1000000
                         : std::max(1, static_cast<int>(std::floor((size.y - Padding().Vertical() + _spacing.y + 0.001f) /
                                                                   (_cellSize.y + _spacing.y))));
    }
    // The corner value packs two flips: its remainder by 2 mirrors columns and its half mirrors
    // rows, so value 3 mirrors both.
    int cornerX = static_cast<int>(_startCorner) % 2;
    int cornerY = static_cast<int>(_startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The actual counts cover only cells in use, so that alignment and mirroring ignore empty
        // tracks. With 5 children in 3 fixed columns, filled along the horizontal axis, the block
        // is 3 by 2; with 2 children it is 2 by 1.
        actualX = std::clamp(cellCountX, 1, std::max(1, n));
        actualY = std::clamp(cellCountY, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, n));
        actualX = std::clamp(cellCountX, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    }
    Vector2 required((_cellSize.x * static_cast<float>(actualX)) + _spacing.x * static_cast<float>(actualX - 1),
                     (_cellSize.y * static_cast<float>(actualY)) + _spacing.y * static_cast<float>(actualY - 1));
    float startX = StartOffset(Axis::Horizontal, required.x);
    float startY = StartOffset(Axis::Vertical, required.y);
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (_startAxis == Axis::Horizontal) {
            // The remainder walks along the start axis and the quotient steps across it: with 3
            // cells per line, child 4 lands at column 1, row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirroring uses the actual count, so in a block 3 wide column 0 becomes 2 and column 2
        // becomes 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform& child = *_rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(child, Axis::Horizontal, startX + (_cellSize.x + _spacing.x) * static_cast<float>(px), _cellSize.x);
        SetChildAlongAxis(child, Axis::Vertical, startY + (_cellSize.y + _spacing.y) * static_cast<float>(py), _cellSize.y);
    }
}

} // namespace engine::ui
