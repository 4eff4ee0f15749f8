// A formula over values and constants that an event list computes on demand (the daily ration
// from the mouths in the camp, a share of the soldiers): the operations are applied left to
// right without precedence, and the outcome is set into the result value (limiter, store,
// change display), after which AfterCalculation runs.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

class ValueMath final : public platform::Component {
public:
    enum class T_MathValueType : int { Value = 0, Const = 1 };
    enum class T_ValueMathOperations : int {
        none = 0,
        add = 1,
        substract = 2,
        multiply = 3,
        divideBy = 4,
        power = 5
    };

    // One step of the formula: the operator joins the operand to what came before (the first
    // step's operator has nothing to join and is ignored).
    struct C_MathOperation {
        T_MathValueType valueType = T_MathValueType::Value;
        T_ValueMathOperations mathOperator = T_ValueMathOperations::none;
        float valueFactor = 1;
        valueDefinitions::values valueName = valueDefinitions::values::name;
        float constant = 1;

        // A Value step: the value x valueFactor; a Const step: constant; any other kind: 0.
        float operand() const;
        static void describe(platform::Fields<C_MathOperation>& f);
    };

    // --- designer fields, in declaration order
    valueDefinitions::values result = valueDefinitions::values::name;
    std::vector<C_MathOperation> operations;
    platform::EventList AfterCalculation;

    static void describe(platform::TypeBuilder<ValueMath>& t);

    // --- bindable operations
    void Calculate();

    // --- the formula alone: the outcome of `ops` (at least one), with the designer's warnings
    //     and errors under the object name `owner`
    static float evaluate(const std::vector<C_MathOperation>& ops, std::string_view owner);
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::ValueMath::T_MathValueType> {
    static std::string_view typeName() { return "ValueMath.T_MathValueType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "Value"}, {1, "Const"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::ValueMath::T_ValueMathOperations> {
    static std::string_view typeName() { return "ValueMath.T_ValueMathOperations"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "none"},     {1, "add"},      {2, "substract"},
                                          {3, "multiply"}, {4, "divideBy"}, {5, "power"}};
        return e;
    }
};
