// The value display: texts with multiplier, prefix and grouping; sliders and fills with the raw
// numbers against the upper limit; the records of earlier reigns; refreshes in real time.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "rules/ValueDisplay.hpp"
#include "rules/valueManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using V = valueDefinitions::values;

namespace {

// Each of the three parts carries a text, a slider and an image, so a display can bind any of them
// and a test can check that an unbound one stays as it was.
std::string widgets() {
    std::string out;
    for (const char* n : {"Current", "Min", "Max"})
        out += std::string(out.empty() ? "" : ", ") + R"({"name": ")" + n +
               R"(", "components": [{"type": "Text"}, {"type": "Slider"}, {"type": "Image"}]})";
    return out;
}

// Extra fields are spliced in straight after the last binding, so the argument must be empty or
// start with a comma. The minimum has no slider bound here and the maximum no image.
std::string display(const std::string& fields) {
    return R"({"name": "Display", "components": [{"type": "ValueDisplay", "valueTyp": "soldiers",
        "currentValueText": "/Display/Current#Text", "minValueText": "/Display/Min#Text", "maxValueText": "/Display/Max#Text",
        "currentValueSlider": "/Display/Current#Slider", "maxValueSlider": "/Display/Max#Slider",
        "currentValueImage": "/Display/Current#Image", "minValueImage": "/Display/Min#Image")" +
           fields + "}], \"children\": [" + widgets() + "]}";
}

platform::GameObject* part(GameWorld& g, const char* name) { return g.world->find(std::string("/Display/") + name); }

} // namespace

// Only the texts use the multiplier: 4.5, 2 and 40 become 45, 20 and 400. Fills divide the plain
// number by the upper limit of 50, so 4.5 gives 0.09 and the minimum of 2 gives 0.04.
TEST(ValueDisplay, TextsScaleByTheMultiplierWhileSlidersAndFillsShowTheValue) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "soldiers", "components": [{"type": "ValueScript", "valueType": "soldiers",
         "limits": {"max": 50, "roundToWholeNumbers": false, "randomMin": 4.5, "randomMax": 4.5}}]}]})");
    // The records are read from the store under the type's name plus "_min" and "_max". They are
    // written before the display exists, so its first refresh already finds them.
    SecurePlayerPrefs::SetFloat("soldiers_min", 2);
    SecurePlayerPrefs::SetFloat("soldiers_max", 40);
    g.build(display(R"(, "displayMultiplier": 10)"));
    g.frames(1);
    EXPECT_EQ(part(g, "Current")->getComponent<platform::Text>()->text, "45");
    EXPECT_EQ(part(g, "Min")->getComponent<platform::Text>()->text, "20");
    EXPECT_EQ(part(g, "Max")->getComponent<platform::Text>()->text, "400");
    auto* slider = part(g, "Current")->getComponent<platform::Slider>();
    // The slider's range comes from the value's upper limit, not from the highest record of 40.
    EXPECT_FLOAT_EQ(slider->maxValue(), 50);
    EXPECT_FLOAT_EQ(slider->value(), 4.5f);
    EXPECT_FLOAT_EQ(part(g, "Max")->getComponent<platform::Slider>()->value(), 40);
    EXPECT_FLOAT_EQ(part(g, "Current")->getComponent<platform::Image>()->fillAmount(), 0.09f);
    EXPECT_FLOAT_EQ(part(g, "Min")->getComponent<platform::Image>()->fillAmount(), 0.04f);
    EXPECT_FLOAT_EQ(part(g, "Min")->getComponent<platform::Slider>()->value(), 0) << "unbound: untouched";
}

// Grouping applies to the number alone, with prefix and suffix put around it afterwards: 1234
// becomes "$1,234 left".
TEST(ValueDisplay, PrefixGroupingAndTheRefreshOncePerRealSecond) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "soldiers", "components": [{"type": "ValueScript", "valueType": "soldiers",
         "limits": {"max": 1000000, "randomMin": 1234, "randomMax": 1234}}]}]})");
    g.build(display(R"(, "currentValueUseCommas": true, "currentValuePrefix": "$", "currentValueSuffix": " left")"));
    g.frames(1);
    auto* current = part(g, "Current")->getComponent<platform::Text>();
    EXPECT_EQ(current->text, "$1,234 left");
    valueManager::instance()->changeValue(V::soldiers, 1000);
    // At scale 0 no game time passes, so a wait counted in game time would never end.
    g.world->time().setTimeScale(0); // a paused game still refreshes
    // 50 frames stay below a second and the old text remains. The 15 after them take the total
    // past it, and 1234 + 1000 appears.
    g.frames(50);
    EXPECT_EQ(current->text, "$1,234 left");
    g.frames(15);
    EXPECT_EQ(current->text, "$2,234 left");
}

// The manager exists but holds no "soldiers" value, so the display has to get through its first
// frame without a script to read and leave the text empty.
TEST(ValueDisplay, WithoutAScriptOfTheTypeNothingIsShown) {
    GameWorld g;
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}]})");
    g.build(display(""));
    g.frames(1);
    EXPECT_EQ(part(g, "Current")->getComponent<platform::Text>()->text, "");
}
