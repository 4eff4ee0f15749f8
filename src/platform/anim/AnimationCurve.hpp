// A designer curve from float to float: keys of time, value and in / out tangents, evaluated
// as cubic Hermite segments (tangents scaled by the key interval), an infinite tangent holding
// the earlier key's value (a stepped segment). Outside the keys the curve is constant, or repeats
// (Loop) or mirrors (PingPong) by its wrap modes. Read from designer JSON through FieldCodec.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"

namespace holdout::platform {

class AnimationCurve {
public:
    enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

    struct Key {
        float time = 0, value = 0, inTangent = 0, outTangent = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // --- wrap modes: how times before the first and after the last key are read
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    // --- keys (kept sorted by time; keys of equal time keep their order)
    const std::vector<Key>& keys() const { return keys_; }
    void setKeys(std::vector<Key> keys);
    void addKey(Key key);
    bool empty() const { return keys_.empty(); }

    // --- evaluation: 0 without keys, the key's value with one key
    float evaluate(float time) const;

private:
    float wrapTime(float time, WrapMode mode) const;
    float evaluateInside(float time) const;
    static float hermite(const Key& from, const Key& to, float time);

    std::vector<Key> keys_;
};

// Designers write {"keys": [{"time", "value", "inTangent", "outTangent"}, ...], "preWrapMode",
// "postWrapMode"} or the compact [[time, value], ...] with flat tangents. JSON has no infinity,
// so a stepped tangent is the string "Infinity" (or "-Infinity").
template <> struct FieldCodec<AnimationCurve> {
    static std::string typeName() { return "curve"; }
    static void read(AnimationCurve& v, const Json& j, LoadContext& ctx);
    static Json write(const AnimationCurve& v);
};

} // namespace holdout::platform

template <> struct holdout::platform::EnumTraits<holdout::platform::AnimationCurve::WrapMode> {
    static std::string_view typeName() { return "AnimationCurve.WrapMode"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "Clamp"}, {1, "Loop"}, {2, "PingPong"}};
        return e;
    }
};
