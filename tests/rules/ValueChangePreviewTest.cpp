// Preview marker styles, the style choice and its errors, and the markers the values show from
// them while a card is dragged.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "rules/ValueChangePreview.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using V = valueDefinitions::values;

namespace {

// The tag becomes the start of each file name, so a returned path tells which set it came from.
// The size curve has two keys, taking a change of 0 to scale 0.5 and a change of 20 to 1.5.
std::string spriteSet(const std::string& tag) {
    return R"({"valueRises": "art/)" + tag + R"(_up.png", "valueFalls": "art/)" + tag +
           R"(_down.png", "valueUnclear": "art/)" + tag + R"(_what.png", "spriteSize": [[0, 0.5], [20, 1.5]]})";
}

// Builds a style object whose sets are tagged s0, s1 and so on, with a comma before each but the
// first. The sprite for "no changes" belongs to the component and is shared by its sets.
std::string style(int sets) {
    std::string list;
    for (int i = 0; i < sets; ++i) list += std::string(i ? ", " : "") + spriteSet("s" + std::to_string(i));
    return R"({"name": "Style", "components": [{"type": "ValueChangePreview", "noChanges": "art/none.png", "spriteSets": [)" +
           list + "]}]}";
}

} // namespace

// The size depends on the amount without its sign and follows a smooth step between the curve's
// keys. For -3 the position is 3/20 = 0.15, the step 3 * 0.15² - 2 * 0.15³ = 0.06075, and with the
// base of 0.5 the size is 0.56075. A change of 0 counts as a rise. An uncertain change keeps its
// size but shows no text.
TEST(ValueChangePreview, MarkersForNoCertainAndUncertainChanges) {
    GameWorld g;
    g.build(style(1));
    g.frames(1);
    auto* p = ValueChangePreview::instance();
    struct Case {
        bool changes;
        float value;
        bool certain;
        std::string sprite;
        float size;
        std::string text;
    } cases[] = {
        {false, 7, true, "art/none.png", 0, ""},
        {true, -3, true, "art/s0_down.png", 0.56075f, "-3"}, // flat tangents: a smooth step
        {true, 0, true, "art/s0_up.png", 0.5f, "0"},
        {true, 10, true, "art/s0_up.png", 1.0f, "10"},
        {true, 10, false, "art/s0_what.png", 1.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite + " " + std::to_string(c.value));
        EXPECT_EQ(p->getPreviewSprite(c.changes, c.value, c.certain).path, c.sprite);
        EXPECT_NEAR(p->getPreviewSize(c.changes, c.value, c.certain), c.size, 1e-4);
        EXPECT_EQ(p->getPreviewText(c.changes, c.value, c.certain), c.text);
    }
    // Turns the number off in the selected set, so even a certain change gives no text.
    p->spriteSets[0].showTextValue = false;
    EXPECT_EQ(p->getPreviewText(true, 10, true), "");
}

TEST(ValueChangePreview, ChoosingAStyleOutOfRangeKeepsTheSelection) {
    GameWorld g;
    g.build(style(3));
    g.frames(1);
    auto* p = ValueChangePreview::instance();
    p->setSpriteSet(2);
    EXPECT_EQ(p->selectedSpriteset, 2);
    EXPECT_EQ(p->getPreviewSprite(true, 1, true).path, "art/s2_up.png");
    // Three sets allow the indexes 0 to 2, so 3 lies just past the end and -1 just before the
    // start. Both must leave the 2 chosen above in place.
    p->setSpriteSet(3);
    p->setSpriteSet(-1);
    EXPECT_EQ(p->selectedSpriteset, 2);
    EXPECT_TRUE(g.log().contains("The selection of sprite set 3 is not possible. The index of the sprite sets on "
                                 "'ValueChangePreview' are defined from 0 to 2."));
    // The earlier selection of 2 now points into an empty list, which getPreviewSize has to
    // survive. With a set, a change of 5 would give about 0.656.
    p->spriteSets.clear();
    p->setSpriteSet(0);
    EXPECT_TRUE(g.log().contains(
        "The selection of sprite set 0 is not possible. There are no sprite sets defined on 'ValueChangePreview'."));
    EXPECT_EQ(p->getPreviewSize(true, 5, true), 0) << "without a set a pending change shows no marker";
}

// Both objects are called "Style", so the check compares component pointers; a name couldn't tell
// which one is registered.
TEST(ValueChangePreview, SecondStyleSheetIsAnErrorAndTheFirstStays) {
    GameWorld g;
    auto* first = g.build(style(1));
    g.build(style(2));
    g.frames(1);
    EXPECT_TRUE(g.log().contains("Multiple 'ValueChangePreview' configurations, this is error prone."));
    EXPECT_EQ(ValueChangePreview::instance(), first->getComponent<ValueChangePreview>());
}

// The preview passes from the manager to the value, which draws it on the bound marker in the next
// frame. -20 reaches the last key of the size curve, so the marker scales to 1.5 in x and y while
// z stays at 1.
TEST(ValueChangePreview, ValuesShowTheDraggedCardsPreviewAndClearIt) {
    GameWorld g;
    g.build(style(1));
    g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
        {"name": "soldiers", "components": [{"type": "ValueScript", "valueType": "soldiers",
          "UserInterface": {"valueChangePreview": {"valueChangeImage": "/Values/soldiers/Marker#Image",
                                                   "valueChangeText": "/Values/soldiers/Marker#Text"}}}],
         "children": [{"name": "Marker", "components": [{"type": "Image"}, {"type": "Text"}]}]}]})");
    g.frames(1);
    auto* marker = g.world->find("/Values/soldiers/Marker");
    auto* image = marker->getComponent<platform::Image>();
    auto* vm = valueManager::instance();
    vm->setPreview(V::soldiers, -20, true);
    g.frames(1);
    EXPECT_EQ(image->sprite.path, "art/s0_down.png");
    EXPECT_FLOAT_EQ(marker->transform.scale.x, 1.5f);
    EXPECT_FLOAT_EQ(marker->transform.scale.y, 1.5f);
    EXPECT_FLOAT_EQ(marker->transform.scale.z, 1.0f);
    EXPECT_EQ(marker->getComponent<platform::Text>()->text, "-20");
    // No clear lies between this call and the one before, so the two count as one pass although
    // their amounts differ.
    vm->setPreview(V::soldiers, 4, true); // the same value twice in one pass: unclear
    g.frames(1);
    EXPECT_EQ(image->sprite.path, "art/s0_what.png");
    EXPECT_EQ(marker->getComponent<platform::Text>()->text, "");
    // Clearing resets the sprite within the call, but the scale follows only in the next frame,
    // hence the checks on both sides of it.
    vm->clearAllPreviews();
    EXPECT_EQ(image->sprite.path, "art/none.png");
    g.frames(1);
    EXPECT_FLOAT_EQ(marker->transform.scale.x, 0.0f);
}
