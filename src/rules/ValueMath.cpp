// The formula in float arithmetic as written: a division by zero gives an infinity, which the
// result value's limiter clamps like any other number; an outcome that is not a number (0 / 0, a
// negative number to a broken power) is refused.
#include "rules/ValueMath.hpp"

#include <cmath>
#include <string>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "rules/EventScript.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

void ValueMath::C_MathOperation::describe(platform::Fields<C_MathOperation>& f) {
    f.field("valueType", &C_MathOperation::valueType)
        .field("mathOperator", &C_MathOperation::mathOperator)
        .field("valueFactor", &C_MathOperation::valueFactor)
        .field("valueName", &C_MathOperation::valueName)
        .field("constant", &C_MathOperation::constant);
}

void ValueMath::describe(platform::TypeBuilder<ValueMath>& t) {
    t.field("result", &ValueMath::result)
        .field("operations", &ValueMath::operations)
        .field("AfterCalculation", &ValueMath::AfterCalculation);
    t.op("Calculate", &ValueMath::Calculate);
}

float ValueMath::C_MathOperation::operand() const {
    switch (valueType) {
    case T_MathValueType::Value:
        return valueManager::currentValue(valueName) * valueFactor;
    case T_MathValueType::Const:
        return constant;
    }
    return 0; // a kind number the enumeration does not name
}

float ValueMath::evaluate(const std::vector<C_MathOperation>& ops, std::string_view owner) {
    const std::string at = " (ValueMath)(" + std::string(owner) + ").";
    if (ops.front().mathOperator != T_ValueMathOperations::none)
        log::warning("The operation of '" + platform::enumText(ops.front().mathOperator) +
                     "' has no effect on the first element" + at);
    float acc = ops.front().operand();
    for (std::size_t i = 1; i < ops.size(); ++i) {
        const float x = ops[i].operand();
        switch (ops[i].mathOperator) {
        case T_ValueMathOperations::add:
            acc += x;
            break;
        case T_ValueMathOperations::substract:
            acc -= x;
            break;
        case T_ValueMathOperations::multiply:
            acc *= x;
            break;
        case T_ValueMathOperations::divideBy:
            acc /= x;
            break;
        case T_ValueMathOperations::power:
            acc = std::pow(acc, x);
            break;
        case T_ValueMathOperations::none:
        default: // an operator number the enumeration does not name is as illegal as none
            log::error("The operator 'none' is illegal for index " + std::to_string(i) + at);
            break;
        }
    }
    return acc;
}

void ValueMath::Calculate() {
    if (operations.empty()) {
        log::warning("No operations defined (ValueMath)(" + gameObject()->name + ").");
        return;
    }
    const float outcome = evaluate(operations, gameObject()->name);
    // A value's limiter lets NaN through (no comparison holds for it), and a stored NaN would
    // poison every later change and condition of that value: it is refused here.
    if (std::isnan(outcome)) {
        log::error("The outcome is not a number, " + std::string(valueDefinitions::nameOf(result)) +
                   " is left unchanged (ValueMath)(" + gameObject()->name + ").");
    } else {
        EventScript::resultModifier rm;
        rm.modificationType = EventScript::E_ModificationType::set;
        rm.modifier = result;
        rm.valueSet = outcome;
        EventScript::executeValueChange(rm);
    }
    AfterCalculation.invoke();
}

} // namespace holdout
