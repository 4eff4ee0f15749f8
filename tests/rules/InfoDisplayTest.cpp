// The change strip: registry changes gather in the slots with sign and colour, the "show"
// trigger fires after the collection time and the strip clears after the display time.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "rules/InfoDisplay.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using V = valueDefinitions::values;

namespace {

// The tests compare colours for exact equality, so these are full-intensity RGBA values: green for
// a gain or zero, red for a loss.
const platform::Color green{0, 1, 0, 1}, red{1, 0, 0, 1};

// Equal randomMin and randomMax pin the start value to 50, which makes the later differences
// predictable. The sprite path contains the type name, so a slot's sprite tells which value filled
// it.
std::string value(const std::string& type) {
    return R"({"name": ")" + type + R"(", "components": [{"type": "ValueScript", "valueType": ")" + type +
           R"(", "limits": {"randomMin": 50, "randomMax": 50}, "UserInterface": {"miniatureSprite": "art/)" + type +
           R"(.png"}}]})";
}

// A strip of `slots` slots, each an object with an Image and a Text.
std::string strip(int slots) {
    std::string children, refs;
    // The separator goes in front of each entry but the first, so neither JSON list ends in a
    // stray comma.
    for (int i = 0; i < slots; ++i) {
        std::string n = "Slot" + std::to_string(i);
        children += std::string(i ? ", " : "") + R"({"name": ")" + n +
                    R"(", "components": [{"type": "Image"}, {"type": "Text"}]})";
        // The slot's object is referred to by its path alone, and its components by the same path
        // plus "#Image" or "#Text". The names must therefore match the children built above.
        refs += std::string(i ? ", " : "") + R"({"slotObject": "/Strip/)" + n + R"(", "img": "/Strip/)" + n +
                R"(#Image", "txt": "/Strip/)" + n + R"(#Text"})";
    }
    return R"({"name": "Strip", "components": [{"type": "Animator"}, {"type": "InfoDisplay", "anim": "/Strip#Animator",
        "emptySprite": "art/empty.png", "changeDisplaySlots": [)" +
           refs + "]}], \"children\": [" + children + "]}";
}

struct StripWorld {
    // Registry and strip are in place before the single frame runs, and the tests make their
    // changes only after it.
    explicit StripWorld(int slots) {
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [)" + value("soldiers") +
                ", " + value("followers") + ", " + value("days") + "]}");
        g.build(strip(slots));
        g.frames(1);
    }
    // Must find hidden slots too, because the tests ask for activeSelf() on slots that are not
    // shown.
    platform::GameObject* slot(int i) { return g.world->find("/Strip/Slot" + std::to_string(i)); }
    std::string text(int i) { return slot(i)->getComponent<platform::Text>()->text; }
    platform::Color textColor(int i) { return slot(i)->getComponent<platform::Text>()->color; }
    platform::Color imageColor(int i) { return slot(i)->getComponent<platform::Image>()->color; }
    std::string sprite(int i) { return slot(i)->getComponent<platform::Image>()->sprite.path; }
    bool shown() { return g.world->find("/Strip")->getComponent<platform::Animator>()->isTriggerSet("show"); }
    GameWorld g;
};

} // namespace

// Six frames stand for a tenth of a second, so 60 frames make a second throughout.
TEST(InfoDisplay, ChangesOfOneMomentShareTheStripThenShowAndClear) {
    StripWorld s(3);
    EXPECT_FALSE(s.slot(0)->activeSelf()) << "slots start hidden";
    auto* vm = valueManager::instance();
    vm->changeValue(V::soldiers, -10);
    s.g.frames(6); // a tenth of a second later, still inside the collection time
    vm->changeValue(V::followers, 5);
    vm->setValue(V::days, 51); // a set shows the effective change: 50 -> 51
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.slot(i)->activeSelf()) << i;
    EXPECT_EQ(s.text(0), "-10");
    EXPECT_EQ(s.textColor(0), red);
    EXPECT_EQ(s.imageColor(0), red);
    EXPECT_EQ(s.sprite(0), "art/soldiers.png");
    EXPECT_EQ(s.text(1), "+5");
    EXPECT_EQ(s.textColor(1), green);
    EXPECT_EQ(s.text(2), "+1");
    EXPECT_EQ(s.sprite(2), "art/days.png");

    s.g.frames(20); // 26 frames after the first change: not yet half a second
    EXPECT_FALSE(s.shown());
    // Now 34 frames after the first change, about 0.57 seconds, but only 28 after the later ones,
    // about 0.47. The trigger being set shows that later changes do not restart the collection
    // time.
    s.g.frames(8);
    EXPECT_TRUE(s.shown());
    s.g.frames(115); // just under two seconds after the trigger
    EXPECT_TRUE(s.slot(0)->activeSelf());
    // The trigger falls near frame 30. Frame 149 was about 119 frames after it, and frame 159 is
    // about 129, past two seconds.
    s.g.frames(10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.slot(i)->activeSelf()) << i;
        EXPECT_EQ(s.text(i), "");
        EXPECT_EQ(s.sprite(i), "art/empty.png");
    }
}

// No frame passes between the changes and the checks, so the slots must be filled as each change
// arrives.
TEST(InfoDisplay, ZeroIsPositiveWithoutSignAndEntriesBeyondTheSlotsWaitUnseen) {
    StripWorld s(2);
    auto* vm = valueManager::instance();
    vm->changeValue(V::soldiers, 0);
    vm->changeValue(V::followers, 2.5f);
    vm->changeValue(V::days, -1);
    EXPECT_EQ(s.text(0), "0");
    EXPECT_EQ(s.textColor(0), green);
    EXPECT_EQ(s.text(1), "+2.5");
    auto* strip = InfoDisplay::instance();
    // The third change is kept although there are only two slots.
    ASSERT_EQ(strip->valuesToDisplay.size(), 3u);
    // Clearing drops the whole list, including the entry that never had a slot.
    strip->clearDisplay();
    EXPECT_TRUE(strip->valuesToDisplay.empty());
    EXPECT_FALSE(s.slot(0)->activeSelf());
    EXPECT_FALSE(s.slot(1)->activeSelf());
    // Called directly, so the empty list alone keeps the trigger unset, not a collection time
    // still running.
    strip->startAnimationIfNotEmpty();
    EXPECT_FALSE(s.shown()) << "an empty strip is not shown";
}

TEST(InfoDisplay, ValuesThatDoNotAnnounceAndScenesWithoutStripAddNothing) {
    GameWorld g;
    // "loud" leaves out showActualization and is still expected to announce, so announcing is the
    // default and has to be switched off.
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "quiet", "components": [{"type": "ValueScript", "valueType": "soldiers",
         "UserInterface": {"showActualization": false}}]},
        {"name": "loud", "components": [{"type": "ValueScript", "valueType": "elders"}]}]})");
    g.frames(1);
    valueManager::instance()->changeValue(V::elders, 3); // no strip in the scene: nothing to do
    g.build(strip(2));
    g.frames(1);
    // The list must still be empty after this: the quiet value adds nothing, and the change to
    // elders made before the strip existed is not delivered afterwards.
    valueManager::instance()->changeValue(V::soldiers, 3);
    EXPECT_TRUE(InfoDisplay::instance()->valuesToDisplay.empty());
    valueManager::instance()->changeValue(V::elders, 3);
    EXPECT_EQ(InfoDisplay::instance()->valuesToDisplay.size(), 1u);
}
