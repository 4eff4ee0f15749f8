// A grid of equal cells: children fill `cellSize` cells with `spacing` between them, row by row
// or column by column from a chosen corner, as many columns as the width holds (or a fixed
// number of columns or rows), the whole block aligned by childAlignment. The grid always sets its
// children's size to the cell. Builds on LayoutGroup.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/LayoutGroup.hpp"

namespace holdout::platform {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 }; // the direction cells are filled in first
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2; // the columns or rows of a fixed constraint, at least 1

    static void describe(TypeBuilder<GridLayoutGroup>& t);

    // --- the layout pass
    void measure(int axis) override;
    void arrange(int axis) override;

    // --- queries
    // Columns and rows the children take in the grid's current rectangle.
    int columns(int childCount) const;
    int rows(int childCount) const;

private:
    int fixedCount() const { return constraintCount < 1 ? 1 : constraintCount; }
    // Cells of `axis` that fit in the rectangle's inner size (at least one).
    int fitting(int axis) const;
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::GridLayoutGroup::Corner> {
    static std::string_view typeName() { return "GridLayoutGroup.Corner"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "UpperLeft"}, {1, "UpperRight"}, {2, "LowerLeft"}, {3, "LowerRight"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::platform::GridLayoutGroup::Axis> {
    static std::string_view typeName() { return "GridLayoutGroup.Axis"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "Horizontal"}, {1, "Vertical"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::platform::GridLayoutGroup::Constraint> {
    static std::string_view typeName() { return "GridLayoutGroup.Constraint"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "Flexible"}, {1, "FixedColumnCount"}, {2, "FixedRowCount"}};
        return e;
    }
};
