// Affine2: a widget's rotation and scale act about its pivot, compositions apply the inner map
// first, and the length scale follows the area a map stretches.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include "frontends/sdl/Affine2.hpp"

using holdout::platform::Vector2;
using holdout::sdl::Affine2;

namespace {

void expectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

} // namespace

TEST(Affine2, RotationAndScaleActAboutThePivot) {
    struct Case {
        Vector2 pivot;
        float degrees;
        Vector2 scale, point, expected;
    };
    const Case cases[] = {
        {{10, 10}, 0, {1, 1}, {3, 4}, {3, 4}},
        {{10, 10}, 90, {1, 1}, {10, 10}, {10, 10}},  // the pivot stays put
        {{10, 10}, 90, {1, 1}, {12, 10}, {10, 12}},  // counter-clockwise with y up
        {{0, 0}, -90, {1, 1}, {0, 1}, {1, 0}},
        {{5, 5}, 0, {2, 3}, {6, 6}, {7, 8}},
        {{5, 5}, 90, {2, 1}, {6, 5}, {5, 7}},        // scaled first, then turned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "degrees " << c.degrees << " point " << c.point.x << "," << c.point.y);
        expectNear(Affine2::aboutPivot(c.pivot, c.degrees, c.scale).apply(c.point), c.expected);
    }
}

TEST(Affine2, ProductAppliesTheInnerMapFirst) {
    Affine2 move = Affine2::translation({100, 0});
    Affine2 turn = Affine2::rotationDegrees(90);
    expectNear((move * turn).apply({1, 0}), {100, 1});
    expectNear((turn * move).apply({1, 0}), {0, 101});
}

TEST(Affine2, LengthScaleIgnoresRotationAndMirroring) {
    EXPECT_NEAR(Affine2::rotationDegrees(33).lengthScale(), 1.0f, 1e-5f);
    EXPECT_NEAR(Affine2::scaling({2, 8}).lengthScale(), 4.0f, 1e-5f);
    // Root units to pixels flips y; text must not shrink to nothing for it.
    EXPECT_NEAR((Affine2::scaling({0.5f, -0.5f}) * Affine2::rotationDegrees(45)).lengthScale(), 0.5f, 1e-5f);
}
#endif
