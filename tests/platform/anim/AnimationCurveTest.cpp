// AnimationCurve: Hermite segments against hand-computed values, stepped tangents, the wrap
// modes outside the keys, and the designer forms (full keys, compact pairs, "Infinity").
#include "platform/anim/AnimationCurve.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace holdout::platform;
using Key = AnimationCurve::Key;

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

// A straight line from (from, 0) to (to, to - from): slope 1, so Hermite gives value = t - from.
AnimationCurve line(float from, float to) {
    return AnimationCurve({{from, 0, 1, 1}, {to, to - from, 1, 1}});
}

AnimationCurve parse(const std::string& text, int* errors = nullptr) {
    AnimationCurve curve;
    LoadContext ctx("test");
    ctx.setLogging(false);
    FieldCodec<AnimationCurve>::read(curve, *parseJson(text), ctx);
    if (errors) *errors = ctx.errorCount();
    return curve;
}

} // namespace

TEST(AnimationCurve, EvaluatesHermiteSegmentsWithTangentsScaledByTheInterval) {
    struct Case {
        std::vector<Key> keys;
        float time, want;
    };
    const Case cases[] = {
        {{{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},     // ease in-out: symmetric midpoint
        {{{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f}, // -2s^3 + 3s^2
        {{{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.25f, 0.25f},   // matching slopes give the line
        {{{0, 0, 0, 2}, {2, 1, 0, 0}}, 1.0f, 1.0f},     // m0 = 2 * interval 2 = 4: 0.125*4 + 0.5
        {{{0, 0, 0, 2}, {2, 1, 0, 0}}, 0.5f, 0.71875f}, // 0.140625*4 + 0.15625
        {{{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}}, 1.5f, 5.0f}, // the second segment
        {{{2, 4, 0, 0}, {0, 0, 0, 0}}, 1.0f, 2.0f},     // keys given out of order are sorted
        {{{0, 2, 0, inf}, {1, 5, 0, 0}}, 0.999f, 2.0f}, // infinite out tangent: stepped
        {{{0, 2, 0, 0}, {1, 5, inf, 0}}, 0.5f, 2.0f},   // infinite in tangent: stepped too
        {{{0, 2, 0, inf}, {1, 5, 0, 0}}, 1.0f, 5.0f},   // the step lands on the next key
        {{}, 3.0f, 0.0f},
        {{{4, 7, 0, 0}}, -10.0f, 7.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve(c.keys);
        EXPECT_NEAR(curve.evaluate(c.time), c.want, 1e-6f) << "t " << c.time << ", " << c.keys.size() << " keys";
    }
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    using W = AnimationCurve::WrapMode;
    struct Case {
        W pre, post;
        float time, want;
    };
    // The line from (1, 0) to (3, 2): span 2, value = t - 1 inside.
    const Case cases[] = {
        {W::Clamp, W::Clamp, -5.0f, 0.0f}, {W::Clamp, W::Clamp, 9.0f, 2.0f},
        {W::Clamp, W::Loop, 3.5f, 0.5f},   {W::Clamp, W::Loop, 6.25f, 1.25f},
        {W::Loop, W::Clamp, 0.5f, 1.5f},   {W::Loop, W::Clamp, -2.5f, 0.5f},
        {W::Clamp, W::PingPong, 3.5f, 1.5f}, {W::Clamp, W::PingPong, 5.5f, 0.5f},
        {W::PingPong, W::Clamp, 0.5f, 0.5f}, {W::PingPong, W::Clamp, -1.5f, 1.5f},
        {W::Loop, W::PingPong, 2.0f, 1.0f}, // inside the keys the modes change nothing
    };
    for (const Case& c : cases) {
        AnimationCurve curve = line(1, 3);
        curve.preWrapMode = c.pre;
        curve.postWrapMode = c.post;
        EXPECT_NEAR(curve.evaluate(c.time), c.want, 1e-5f)
            << "t " << c.time << " pre " << static_cast<int>(c.pre) << " post " << static_cast<int>(c.post);
    }
}

TEST(AnimationCurve, DesignerFormsReadAndWriteBack) {
    int errors = -1;
    AnimationCurve full = parse(R"({"keys": [{"time": 1, "value": 3, "inTangent": 0, "outTangent": "Infinity"},
                                             {"time": 0, "value": 1}],
                                    "preWrapMode": "Loop", "postWrapMode": 2})",
                                &errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(full.keys().size(), 2u);
    EXPECT_EQ(full.keys()[0], (Key{0, 1, 0, 0}));
    EXPECT_EQ(full.keys()[1].outTangent, inf);
    EXPECT_EQ(full.preWrapMode, AnimationCurve::WrapMode::Loop);
    EXPECT_EQ(full.postWrapMode, AnimationCurve::WrapMode::PingPong);

    Json written = FieldCodec<AnimationCurve>::write(full);
    EXPECT_EQ(written["keys"][1]["outTangent"], "Infinity");
    AnimationCurve again = parse(written.dump(), &errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(again.keys(), full.keys());
    EXPECT_EQ(again.postWrapMode, full.postWrapMode);

    AnimationCurve compact = parse("[[0, 0], [2, 1]]", &errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(compact.keys(), (std::vector<Key>{{0, 0, 0, 0}, {2, 1, 0, 0}}));
    EXPECT_FLOAT_EQ(compact.evaluate(1), 0.5f);
}

TEST(AnimationCurve, BrokenDesignerDataIsReportedAndSkipped) {
    const char* texts[] = {
        R"([[0, 0], [1]])",                         // a pair with one number
        R"({"keys": [{"time": "soon", "value": 1}]})", // a time that is not a number
        R"({"keys": [], "postWrapMode": "Bounce"})",  // no such wrap mode
        R"({"keys": [{"time": 0, "inTangent": "steep"}]})",
        R"(12)",
    };
    for (const char* text : texts) {
        int errors = 0;
        parse(text, &errors);
        EXPECT_EQ(errors, 1) << text;
    }
    EXPECT_EQ(parse(R"([[0, 0], [1], [2, 4]])").keys().size(), 2u) << "the broken key is left out";
}
