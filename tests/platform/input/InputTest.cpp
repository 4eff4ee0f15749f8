// Input: the wheel and typed text gather over one frame (several events may arrive in it) and
// are gone after endFrame, while held keys and the held pointer stay.
#include "platform/input/Input.hpp"

#include <gtest/gtest.h>

using holdout::platform::Input;
using holdout::platform::Vector2;

TEST(Input, WheelAndTypedTextLastOneFrame) {
    Input input;
    input.pointerPress({10, 20});
    input.keyPress("A");
    input.wheel({0, 1});
    input.wheel({0.5f, 2});
    input.typeText("Zo");
    input.typeText("ë");
    EXPECT_EQ(input.wheelDelta(), (Vector2{0.5f, 3}));
    EXPECT_EQ(input.typedText(), "Zoë");

    input.endFrame();
    EXPECT_EQ(input.wheelDelta(), (Vector2{0, 0}));
    EXPECT_EQ(input.typedText(), "");
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_TRUE(input.key("A"));
}
