// An animation controller on a scene object: the name of its animation set (played by the
// window front end) and named float, integer, bool and trigger parameters that game code sets
// and the front end reads. Parameters are a declared field, so inspections and transcripts show
// them; designers may give initial values there.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout::platform {

class Animator : public Component {
public:
    enum class ParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    // One named parameter; only the value slot of its type is meaningful (a trigger uses the
    // bool slot: set until consumed or reset).
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float floatValue = 0;
        int intValue = 0;
        bool boolValue = false;
    };

    // --- designer fields
    std::string controller; // the animation set the front end plays
    // Initial values from the designer, then every parameter set since, in first-set order.
    std::vector<Parameter> parameters;

    static void describe(TypeBuilder<Animator>& t);

    // --- parameters: setting one creates it, or gives it the setter's type; reading one that
    // --- is missing or of another type gives 0 / false
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // --- triggers (set until the front end consumes them or game code resets them)
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    // True when the trigger was set; it is cleared either way.
    bool consumeTrigger(std::string_view name);

    // --- queries
    const Parameter* parameter(std::string_view name) const;

private:
    Parameter& slot(std::string_view name, ParameterType type);
    const Parameter* typed(std::string_view name, ParameterType type) const;
};

// Designers write {"name": "CardPos", "type": "Float", "value": 0.5}; the value's kind follows
// the type (a number, a whole number, or true / false for bools and triggers).
template <> struct FieldCodec<Animator::Parameter> {
    static std::string typeName() { return "animator parameter"; }
    static void read(Animator::Parameter& v, const Json& j, LoadContext& ctx);
    static Json write(const Animator::Parameter& v);
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::Animator::ParameterType> {
    static std::string_view typeName() { return "Animator.ParameterType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "Float"}, {1, "Int"}, {2, "Bool"}, {3, "Trigger"}};
        return e;
    }
};
