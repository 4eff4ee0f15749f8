// ScreenShapeEvents: the list of the window's shape runs before the first frame, then only when
// the shape flips; a square window counts as portrait, and the designer can ask for wider.
#include "platform/ui/ScreenShapeEvents.hpp"

#include <gtest/gtest.h>

#include <string>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"

using namespace holdout::platform;

namespace {
class ScreenShape : public holdout::test::UiScene {};
} // namespace

TEST_F(ScreenShape, TheShapesListRunsAtTheStartAndWhenTheShapeFlips) {
    world.input().setScreenSize(540, 960);
    auto* shape = add<ScreenShapeEvents>("Layout");
    std::string told;
    shape->OnPortrait.addListener([&] { told += "P"; });
    shape->OnLandscape.addListener([&] { told += "L"; });
    const float dt = 1.0f / 60;
    world.step(dt);
    world.step(dt);
    EXPECT_EQ(told, "P") << "once at the start, not every frame";
    world.input().setScreenSize(960, 540);
    world.step(dt);
    world.input().setScreenSize(1280, 720); // still wide
    world.step(dt);
    world.input().setScreenSize(600, 600); // square: portrait
    world.step(dt);
    EXPECT_EQ(told, "PLP");
}

TEST_F(ScreenShape, LandscapeCanBeAskedToBeWiderThanSquare) {
    world.input().setScreenSize(1000, 900);
    auto* shape = add<ScreenShapeEvents>("Layout");
    shape->landscapeAspect = 1.6f;
    std::string told;
    shape->OnPortrait.addListener([&] { told += "P"; });
    shape->OnLandscape.addListener([&] { told += "L"; });
    world.step(1.0f / 60);
    world.input().setScreenSize(1700, 1000);
    world.step(1.0f / 60);
    EXPECT_EQ(told, "PL") << "1.1 wide is portrait here, 1.7 landscape";
}
