// FillShape: every fill method grows with its amount inside the square, covers the share it
// should, starts at its origin and turns the way it is told.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <cmath>

#include "frontends/sdl/FillShape.hpp"

using holdout::platform::FillMethod;
using holdout::platform::Vector2;
using holdout::sdl::FillShape;

namespace {

float area(const std::vector<Vector2>& t) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        sum += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) *
               0.5f;
    return sum;
}

bool covers(const std::vector<Vector2>& t, Vector2 p) {
    auto side = [](Vector2 a, Vector2 b, Vector2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p), d3 = side(t[i + 2], t[i], p);
        bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0, hasPos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

bool insideSquare(const std::vector<Vector2>& t) {
    for (Vector2 p : t)
        if (p.x < -1e-5f || p.x > 1 + 1e-5f || p.y < -1e-5f || p.y > 1 + 1e-5f) return false;
    return true;
}

} // namespace

TEST(FillShape, GrowsWithTheAmountInsideTheSquare) {
    // Bars fill by length, so their area is the amount. Radial fills sweep by angle: a sweep
    // cuts the square in two equal parts at a half (its line of symmetry) and covers it whole
    // at one, and grows strictly in between.
    const FillMethod methods[] = {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                                  FillMethod::Radial180, FillMethod::Radial360};
    for (FillMethod m : methods)
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false}) {
                SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(m) << " origin " << origin
                                                << " clockwise " << clockwise);
                bool bar = m == FillMethod::Horizontal || m == FillMethod::Vertical;
                float previous = 0;
                for (float amount : {0.1f, 0.25f, 0.3f, 0.5f, 0.77f, 1.0f}) {
                    auto t = FillShape::triangles(m, origin, clockwise, amount);
                    float a = area(t);
                    EXPECT_TRUE(insideSquare(t)) << "amount " << amount;
                    EXPECT_GT(a, previous) << "amount " << amount;
                    if (bar || amount == 0.5f || amount == 1.0f) {
                        EXPECT_NEAR(a, amount, 1e-4f) << "amount " << amount;
                    }
                    previous = a;
                }
            }
}

TEST(FillShape, NothingAtZeroAndAmountsAreClamped) {
    EXPECT_TRUE(FillShape::triangles(FillMethod::Radial360, 0, true, 0).empty());
    EXPECT_TRUE(FillShape::triangles(FillMethod::Horizontal, 0, true, -2).empty());
    EXPECT_NEAR(area(FillShape::triangles(FillMethod::Vertical, 0, true, 7)), 1.0f, 1e-5f);
    EXPECT_NEAR(area(FillShape::square()), 1.0f, 1e-6f);
}

TEST(FillShape, StartsAtItsOriginAndTurnsAsTold) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        Vector2 filled, empty;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {FillMethod::Horizontal, 1, true, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {FillMethod::Vertical, 0, true, {0.5f, 0.2f}, {0.5f, 0.8f}},
        {FillMethod::Vertical, 1, true, {0.5f, 0.8f}, {0.5f, 0.2f}},
        // From the bottom, clockwise on screen runs into the lower left quarter first.
        {FillMethod::Radial360, 0, true, {0.3f, 0.1f}, {0.7f, 0.1f}},
        {FillMethod::Radial360, 0, false, {0.7f, 0.1f}, {0.3f, 0.1f}},
        {FillMethod::Radial360, 2, true, {0.7f, 0.9f}, {0.3f, 0.9f}},
        // About the bottom-left corner, clockwise starts along the left edge.
        {FillMethod::Radial90, 0, true, {0.1f, 0.9f}, {0.9f, 0.1f}},
        {FillMethod::Radial90, 0, false, {0.9f, 0.1f}, {0.1f, 0.9f}},
        {FillMethod::Radial180, 0, true, {0.1f, 0.2f}, {0.9f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " clockwise " << c.clockwise);
        auto t = FillShape::triangles(c.method, c.origin, c.clockwise, 0.25f);
        EXPECT_TRUE(covers(t, c.filled));
        EXPECT_FALSE(covers(t, c.empty));
    }
}
#endif
