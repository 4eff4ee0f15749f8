// Curve evaluation (Hermite segments, stepped tangents, wrap modes) and its designer form.
#include "platform/anim/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace holdout::platform {

// Turns a time into a value by finding the two keys around it and blending between them. The
// constructor and the JSON reader both go through setKeys, which sorts, and addKey inserts in
// place, so the binary search in evaluateInside can rely on the order. evaluate settles the cases
// that have no segment, brings a time outside the keys back into their span by the wrap mode of
// that side, then hands over to evaluateInside and hermite. The codec reports bad parts through
// the LoadContext and carries on with the rest.
AnimationCurve::AnimationCurve(std::vector<Key> keys) { setKeys(std::move(keys)); }

void AnimationCurve::setKeys(std::vector<Key> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// upper_bound puts the new key behind those of equal time, the order a stable sort would give a
// key appended last.
void AnimationCurve::addKey(Key key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    // The comparisons are strict, so a time exactly on the first or last key is never wrapped: a
    // looping curve still reaches its last key's value there.
    if (time < keys_.front().time) {
        if (preWrapMode == WrapMode::Clamp) return keys_.front().value;
        time = wrapTime(time, preWrapMode);
    } else if (time > keys_.back().time) {
        if (postWrapMode == WrapMode::Clamp) return keys_.back().value;
        time = wrapTime(time, postWrapMode);
    }
    return evaluateInside(time);
}

// Maps a time outside the keys into their span: Loop repeats it, PingPong runs it back and forth.
float AnimationCurve::wrapTime(float time, WrapMode mode) const {
    float first = keys_.front().time;
    float span = keys_.back().time - first;
    // Keys that all share one time leave no span to repeat, and fmod by zero would give NaN.
    if (!(span > 0.0f)) return first;
    float period = mode == WrapMode::PingPong ? 2.0f * span : span;
    float local = std::fmod(time - first, period);
    // fmod keeps the sign of its first argument, so times before the first key need one period
    // added. With keys from 1 to 3 and time 0.5, Loop goes from -0.5 to 1.5 and returns 2.5;
    // PingPong, with period 4, goes to 3.5, is mirrored to 0.5 and returns 1.5.
    if (local < 0.0f) local += period;
    if (mode == WrapMode::PingPong && local > span) local = period - local;
    return first + local;
}

float AnimationCurve::evaluateInside(float time) const {
    // The search finds the first key strictly later than the time. Of several keys at that very
    // time the last one therefore starts the segment, and the interval passed to hermite is above
    // zero.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    return hermite(*(next - 1), *next, time);
}

float AnimationCurve::hermite(const Key& from, const Key& to, float time) {
    float interval = to.time - from.time;
    float m0 = from.outTangent * interval;
    float m1 = to.inTangent * interval;
    // One infinite tangent on either side of the segment is enough to make it a step; without this
    // test the infinity would spread into the sum.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return from.value;
    float s = (time - from.time) / interval;
    float s2 = s * s, s3 = s2 * s;
    // With flat tangents from (0, 0) to (2, 10), time 0.5 gives s = 0.25 and a weight of 0.15625
    // for the later key, so the result is 1.5625.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * m0 + (s3 - s2) * m1 +
           (-2 * s3 + 3 * s2) * to.value;
}

namespace {

bool readTangent(const Json& j, float& out) {
    if (auto n = numberAs<float>(j)) {
        out = *n;
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Infinity" || s == "-Infinity") {
            float inf = std::numeric_limits<float>::infinity();
            out = s.front() == '-' ? -inf : inf;
            return true;
        }
    }
    return false;
}

Json writeTangent(float tangent) {
    if (std::isinf(tangent)) return tangent > 0 ? "Infinity" : "-Infinity";
    return floatForJson(tangent);
}

bool readCompactKey(const Json& j, AnimationCurve::Key& key) {
    if (!j.is_array() || j.size() != 2) return false;
    auto time = numberAs<float>(j[0]), value = numberAs<float>(j[1]);
    if (!time || !value) return false;
    key = {*time, *value, 0.0f, 0.0f};
    return true;
}

void readKeyObject(const Json& j, AnimationCurve::Key& key, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::PathScope scope(ctx, it.key());
        const std::string& name = it.key();
        if (name == "time" || name == "value") {
            auto n = numberAs<float>(*it);
            if (!n) {
                // A JSON number can fail the conversion too; the message then names the accepted
                // range.
                ctx.expected(it->is_number() ? "a number " + rangeText<float>() : std::string("a number"), *it);
                continue;
            }
            (name == "time" ? key.time : key.value) = *n;
        } else if (name == "inTangent" || name == "outTangent") {
            if (!readTangent(*it, name == "inTangent" ? key.inTangent : key.outTangent))
                ctx.expected("a number or \"Infinity\"", *it);
        } else {
            ctx.warning("unknown field '" + name + "'");
        }
    }
}

void readKeys(const Json& j, std::vector<AnimationCurve::Key>& keys, LoadContext& ctx) {
    if (!j.is_array()) return ctx.expected("a list of keys", j);
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::PathScope scope(ctx, i);
        AnimationCurve::Key key;
        // An object with a bad field is still added, with that field left at its default of 0,
        // while a malformed entry of any other form is skipped.
        if (j[i].is_object()) readKeyObject(j[i], key, ctx);
        else if (!readCompactKey(j[i], key)) {
            ctx.expected("a key {\"time\", \"value\", ...} or [time, value]", j[i]);
            continue;
        }
        keys.push_back(key);
    }
}

} // namespace

void FieldCodec<AnimationCurve>::read(AnimationCurve& v, const Json& j, LoadContext& ctx) {
    std::vector<AnimationCurve::Key> keys;
    if (j.is_array()) {
        readKeys(j, keys, ctx);
        v.setKeys(std::move(keys));
        return;
    }
    if (!j.is_object()) return ctx.expected("a curve {\"keys\": [...]} or [[time, value], ...]", j);
    // Without "keys" the curve keeps the keys it already has, just as the plain list form leaves
    // the wrap modes alone.
    if (auto it = j.find("keys"); it != j.end()) {
        LoadContext::PathScope scope(ctx, "keys");
        readKeys(*it, keys, ctx);
        v.setKeys(std::move(keys));
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::PathScope scope(ctx, it.key());
        if (it.key() == "keys") continue;
        if (it.key() == "preWrapMode") FieldCodec<AnimationCurve::WrapMode>::read(v.preWrapMode, *it, ctx);
        else if (it.key() == "postWrapMode") FieldCodec<AnimationCurve::WrapMode>::read(v.postWrapMode, *it, ctx);
        else ctx.warning("unknown field '" + it.key() + "'");
    }
}

// Writes the object form even for flat curves, since the compact one has no place for tangents or
// wrap modes.
Json FieldCodec<AnimationCurve>::write(const AnimationCurve& v) {
    Json keys = Json::array();
    for (const auto& k : v.keys())
        keys.push_back(Json{{"time", floatForJson(k.time)},
                            {"value", floatForJson(k.value)},
                            {"inTangent", writeTangent(k.inTangent)},
                            {"outTangent", writeTangent(k.outTangent)}});
    return Json{{"keys", std::move(keys)},
                {"preWrapMode", static_cast<int>(v.preWrapMode)},
                {"postWrapMode", static_cast<int>(v.postWrapMode)}};
}

} // namespace holdout::platform
