// An animation set (assets/animations/<name>.json): how an animated object looks as its
// parameters change (parameter tracks: "CardPos" -> offset, rotation, an answer's alpha) and
// short clips started by triggers of the same name ("show"). Tracks address the animated object
// or a descendant by relative path and animate one property through a designer curve.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationCurve.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"

namespace holdout::platform {

class World;

class AnimatorController {
public:
    // Offsets add to the designed position (canvas units) and rotation (degrees); factors
    // multiply the designed scale and the subtree's alpha.
    enum class Property { PositionX = 0, PositionY = 1, Rotation = 2, Scale = 3, Alpha = 4 };

    struct ParameterTrack {
        std::string parameter; // a float, integer (its value) or bool (0 or 1) parameter
        std::string path;      // empty: the animated object; else a descendant ("AnswerLeft")
        Property property = Property::PositionX;
        AnimationCurve curve;  // parameter value -> property
        static void describe(Fields<ParameterTrack>& f);
    };
    struct ClipTrack {
        std::string path;
        Property property = Property::Alpha;
        AnimationCurve curve; // seconds since the clip started -> property
        static void describe(Fields<ClipTrack>& f);
    };
    struct Clip {
        std::string name; // a trigger of this name starts it
        float length = 0; // seconds; the end pose holds until another clip starts
        std::vector<ClipTrack> tracks;
        static void describe(Fields<Clip>& f);
    };

    std::vector<ParameterTrack> parameterTracks;
    std::vector<Clip> clips;
    std::string onStart; // the clip played when the animated object starts, if any

    static void describe(Fields<AnimatorController>& f);

    // --- queries
    const Clip* clip(std::string_view name) const;
    // The neutral value of a property: what a missing track contributes.
    static float neutral(Property p) { return p == Property::Scale || p == Property::Alpha ? 1.0f : 0.0f; }
    static bool isFactor(Property p) { return p == Property::Scale || p == Property::Alpha; }

    // --- loading: read once per World and name; nullptr (error logged once) when the file is
    // --- missing or broken
    static std::shared_ptr<const AnimatorController> load(World& world, std::string_view name);
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::AnimatorController::Property> {
    static std::string_view typeName() { return "AnimatorController.Property"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "positionX"}, {1, "positionY"}, {2, "rotation"}, {3, "scale"}, {4, "alpha"}};
        return e;
    }
};
