// Random source and rounding helpers.
#include <gtest/gtest.h>

#include "platform/math/Math.hpp"
#include "platform/world/Random.hpp"

using namespace holdout::platform;

// Checks that equal seeds give equal sequences, that integer ranges leave out their upper end
// while float ranges may touch it, and that ties round to the even neighbour.
TEST(RandomSource, SameSeedSameSequenceAndRangesRespectTheirEnds) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextU32(), b.nextU32());
    Random r(7);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 200000; ++i) {
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.range(10.0f, 20.0f);
        ASSERT_GE(f, 10.0f);
        ASSERT_LE(f, 20.0f);
        sawMin = sawMin || v == 0;
        sawMax = sawMax || v == 2;
    }
    EXPECT_TRUE(sawMin && sawMax);
    // An empty range gives its lower end.
    EXPECT_EQ(r.range(5, 5), 5);
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case { float in, out; };
    // The last expected value is integer zero, and a float -0 compares equal to it.
    for (auto c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{12.5f, 12}, Case{-2.5f, -2}, Case{2.4f, 2},
                   Case{2.6f, 3}, Case{-0.5f, -0}})
        EXPECT_EQ(math::roundHalfEven(c.in), c.out) << c.in;
}
