#pragma once
// Children in a grid of equal cells (cellSize, spacing), filled from a start corner along a start
// axis. The number of columns (or rows) is flexible (as many as fit) or fixed by the constraint.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() = default;

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    GridCorner StartCorner() const { return _startCorner; }
    void SetStartCorner(GridCorner corner);
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis axis);
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint constraint);
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count);  // >= 1

    void SetLayoutHorizontal() override { SetCellsAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { SetCellsAlongAxis(Axis::Vertical); }

protected:
    void CalculateAlongAxis(Axis axis) override;

private:
    void SetCellsAlongAxis(Axis axis);

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    GridCorner _startCorner = GridCorner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine::ui
