// An animation controller on a scene object: named float, integer, bool and trigger parameters
// that game code sets, and the animation set (AnimatorController) that turns them into the
// object's pose each frame after the updates: parameter tracks follow the floats, a trigger
// starts the clip of its name. Parameters are a declared field, so inspections and transcripts
// show them; designers may give initial values there.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout::platform {

class CanvasGroup;
class RectTransform;

class Animator final : public Component {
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
    std::string controller; // the animation set (assets/animations/<name>.json); empty: none
    // Initial values from the designer, then every parameter set since, in first-set order.
    std::vector<Parameter> parameters;

    static void describe(TypeBuilder<Animator>& t);

    // --- lifecycle: the set is bound at wake-up, so a new object shows its first pose in the
    // --- frame it appears
    void awake() override;
    void lateUpdate() override;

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
    // The clip playing (or holding its end pose), or nullptr.
    const AnimatorController::Clip* activeClip() const { return clip_; }

private:
    // Applies the set's tracks to the animated objects now.
    void applyPose();
    // The number a parameter track reads from the parameter `name` (0 when there is none).
    float trackInput(std::string_view name) const;
    // One animated object and its designed pose, to which the tracks' offsets and factors apply.
    struct Target {
        std::string_view path; // into set_, which the animator holds
        Handle<GameObject> object;
        Handle<RectTransform> rect;
        Handle<CanvasGroup> group;
        Vector2 basePosition;
        float baseRotation = 0, baseScaleX = 1, baseScaleY = 1, baseAlpha = 1;
        bool animates[5] = {false, false, false, false, false}; // by Property
        float value[5] = {0, 0, 0, 1, 1};                      // accumulated this frame
    };
    void bindTargets();
    std::size_t targetIndex(std::string_view path, AnimatorController::Property property);
    void startTriggeredClips();
    static void contribute(Target& t, AnimatorController::Property p, float v);

    std::shared_ptr<const AnimatorController> set_;
    std::vector<Target> targets_;
    std::vector<std::size_t> parameterTargets_;            // per parameter track
    std::vector<std::vector<std::size_t>> clipTargets_;    // per clip, per track
    const AnimatorController::Clip* clip_ = nullptr;
    float clipTime_ = 0;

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
