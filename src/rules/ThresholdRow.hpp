// The threshold rows of the value-bound components (ValueScript::valueToIcon / valueToText):
// the row that applies to a value is the last one, in array order, whose minValue is at most
// the value; rows need not be sorted. Shared by the images, texts and conditional images.
#pragma once

#include <vector>

namespace holdout {

class ThresholdRow {
public:
    // The applicable row of `rows` for `value`, or nullptr when no row's minValue is at most it.
    template <class Row> static const Row* applicable(const std::vector<Row>& rows, float value) {
        const Row* found = nullptr;
        for (const Row& row : rows)
            if (row.minValue <= value) found = &row;
        return found;
    }
};

} // namespace holdout
