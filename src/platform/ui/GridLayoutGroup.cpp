// Grid layout. The grid measures its width from the column count it prefers (a fixed count, or
// for a flexible grid about the square root of the children, at least one column) and its
// height from the rows its children need at its current width; it then numbers the cells from
// its start corner along its start axis.
#include "platform/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

namespace holdout::platform {
namespace {

int ceilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// The length of `count` cells of `cell` with `gap` between them.
float span(int count, float cell, float gap) {
    return count <= 0 ? 0.0f
                      : static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap;
}

} // namespace

void GridLayoutGroup::describe(TypeBuilder<GridLayoutGroup>& t) {
    t.inherit<LayoutGroup>("LayoutGroup");
    t.field("startCorner", &GridLayoutGroup::startCorner)
        .field("startAxis", &GridLayoutGroup::startAxis)
        .field("cellSize", &GridLayoutGroup::cellSize)
        .field("spacing", &GridLayoutGroup::spacing)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::fitting(int axis) const {
    float cell = axis == 0 ? cellSize.x : cellSize.y;
    float gap = axis == 0 ? spacing.x : spacing.y;
    float inner = ownSize(axis) - paddingAlong(axis);
    if (cell + gap <= 0) return 1;
    // A little slack, so a rectangle sized for exactly n cells holds n despite rounding.
    return std::max(1, static_cast<int>(std::floor((inner + gap + 0.001f) / (cell + gap))));
}

int GridLayoutGroup::columns(int childCount) const {
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return fixedCount();
    case Constraint::FixedRowCount:
        return std::max(1, ceilDiv(childCount, fixedCount()));
    case Constraint::Flexible:
        break;
    }
    if (startAxis == Axis::Horizontal) return std::clamp(fitting(0), 1, std::max(1, childCount));
    return std::max(1, ceilDiv(childCount, rows(childCount)));
}

int GridLayoutGroup::rows(int childCount) const {
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return std::max(1, ceilDiv(childCount, fixedCount()));
    case Constraint::FixedRowCount:
        return fixedCount();
    case Constraint::Flexible:
        break;
    }
    if (startAxis == Axis::Vertical) return std::clamp(fitting(1), 1, std::max(1, childCount));
    return std::max(1, ceilDiv(childCount, columns(childCount)));
}

void GridLayoutGroup::measure(int axis) {
    const int count = static_cast<int>(layoutChildren().size());
    const float pad = paddingAlong(axis);
    if (axis == 0) {
        int least = 1, wanted = 1;
        switch (constraint) {
        case Constraint::FixedColumnCount:
            least = wanted = fixedCount();
            break;
        case Constraint::FixedRowCount:
            least = wanted = std::max(1, ceilDiv(count, fixedCount()));
            break;
        case Constraint::Flexible:
            wanted =
                std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
            break;
        }
        setMeasured(0, {pad + span(least, cellSize.x, spacing.x),
                        pad + span(wanted, cellSize.x, spacing.x), 0});
        return;
    }
    // The height follows the rows the children take at the width the grid has been given.
    float height = pad + span(count == 0 ? 0 : rows(count), cellSize.y, spacing.y);
    setMeasured(1, {height, height, 0});
}

void GridLayoutGroup::arrange(int axis) {
    const std::vector<RectTransform*>& children = layoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const int cols = std::min(columns(count), count);
    const int rowCount = std::min(rows(count), count);
    const int usedCols =
        startAxis == Axis::Horizontal ? cols : std::min(cols, ceilDiv(count, rowCount));
    const int usedRows =
        startAxis == Axis::Horizontal ? std::min(rowCount, ceilDiv(count, cols)) : rowCount;
    const float cell = axis == 0 ? cellSize.x : cellSize.y;
    const float gap = axis == 0 ? spacing.x : spacing.y;
    const int used = axis == 0 ? usedCols : usedRows;
    const float start = startOffset(axis, span(used, cell, gap), ownSize(axis));
    const bool fromFar = axis == 0 ? (static_cast<int>(startCorner) % 2 == 1)
                                   : (static_cast<int>(startCorner) / 2 == 1);
    for (int i = 0; i < count; ++i) {
        int column = startAxis == Axis::Horizontal ? i % cols : i / rowCount;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rowCount;
        int index = axis == 0 ? column : row;
        if (fromFar) index = used - 1 - index;
        LayoutPass::place(*children[i], axis, start + static_cast<float>(index) * (cell + gap),
                          cell);
    }
}

} // namespace holdout::platform
