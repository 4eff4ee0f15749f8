// Card styles: the list's lookup and completeness report, the component applying a style to a
// card's images (now, at wake-up and once in the frame after a change), the designer check, and
// the assets read from files.
#include <gtest/gtest.h>

#include <memory>

#include "../support/GameWorld.hpp"
#include "flow/CardStyle.hpp"
#include "flow/DovelCardStyle.hpp"
#include "flow/DovelCardStyleList.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/ui/Image.hpp"
#include "tools/CardStyleCheck.hpp"

using namespace holdout;
using holdout::test::GameWorld;

namespace {

const std::string fixtures = HOLDOUT_TEST_FIXTURES "/styles";

// Leaves out the template or the icon on request, the two parts the completeness report looks for.
// The icon path is built from the name: "crisis" gives art/crisis.png.
std::unique_ptr<DovelCardStyle> style(const std::string& name, bool withTemplate, bool withIcon) {
    auto s = std::make_unique<DovelCardStyle>();
    s->assetName = name;
    if (withTemplate) s->cardTemplate = platform::TemplateRef("Card");
    if (withIcon) s->icon = {"art/" + name + ".png"};
    return s;
}

// The list only refers to the styles. The caller's unique_ptrs keep owning them and must outlive
// the list.
DovelCardStyleList listOf(std::initializer_list<DovelCardStyle*> styles) {
    DovelCardStyleList list;
    for (DovelCardStyle* s : styles)
        list.cardStyles.push_back({platform::AssetRef<DovelCardStyle>(s)});
    return list;
}

// A card built from the fixture's template, its front, back and icon images.
struct StyledCard {
    // Members are initialised in the order they are declared, so the world must come before the
    // card and the card before the components looked up on it. Moving one up would read a pointer
    // that isn't set yet.
    GameWorld g{fixtures};
    platform::GameObject* card = g.world->instantiate("Card", nullptr);
    CardStyle* cardStyle = card->getComponent<CardStyle>();
    platform::Image* front = card->getComponent<platform::Image>();
    platform::Image* back = card->find("Back")->getComponent<platform::Image>();
    platform::Image* icon = card->find("Icon")->getComponent<platform::Image>();
    // Looks the style up among the assets this world read from its files, so tests use the
    // fixture's styles and not ones built by style().
    DovelCardStyle* named(const std::string& name) {
        return platform::AssetCatalog<DovelCardStyle>::of(*g.world).find(name);
    }
};

} // namespace

TEST(DovelCardStyleList, FindsTheFirstStyleOfANameExactly) {
    auto first = style("crisis", true, true), second = style("crisis", false, false),
         other = style("Event", true, true);
    // The complete "crisis" stands before the bare one of the same name, so the lookup shows which
    // of them wins; "Event" in front shows that it doesn't simply take the first entry.
    DovelCardStyleList list = listOf({other.get(), first.get(), second.get()});
    EXPECT_EQ(list.GetStyle("crisis"), first.get()) << "the first of two styles of one name";
    EXPECT_EQ(list.GetStyle("Event"), other.get());
    EXPECT_EQ(list.GetStyle("event"), nullptr) << "names compare with their case";
    EXPECT_EQ(list.GetStyle(""), nullptr);
    EXPECT_TRUE(list.HasStyle("crisis"));
    EXPECT_FALSE(list.HasStyle("Crisis"));
    // Holds even for a name that no style in the list has.
    EXPECT_TRUE(list.GetOverwriteStyle("anything"));
}

// The report has one line per missing part, prefab before icon, each ending in a line break. The
// number is the position in the list, and complete styles count too: "blank" is element 0 when
// alone, but element 2 behind two others.
TEST(DovelCardStyleList, ReportsEveryMissingPartInListOrder) {
    auto complete = style("done", true, true), noTemplate = style("loose", false, true),
         noIcon = style("blank", true, false), neither = style("bare", false, false);
    struct Case {
        std::vector<DovelCardStyle*> styles;
        std::string report;
    } cases[] = {
        {{complete.get()}, ""},
        {{}, ""},
        {{complete.get(), noTemplate.get()},
         "Element 1 ('loose') is missing a missing a prefab.\n"},
        {{noIcon.get()}, "Element 0 ('blank') is missing a missing an icon.\n"},
        {{neither.get(), complete.get(), noIcon.get()},
         "Element 0 ('bare') is missing a missing a prefab.\nElement 0 ('bare') is missing a "
         "missing an icon.\n"
         "Element 2 ('blank') is missing a missing an icon.\n"},
    };
    for (const Case& c : cases) {
        // Filled by hand because listOf takes an initializer_list, which can't be made from the
        // case's vector.
        DovelCardStyleList list;
        for (DovelCardStyle* s : c.styles)
            list.cardStyles.push_back({platform::AssetRef<DovelCardStyle>(s)});
        EXPECT_EQ(list.GetCardStyleDefinitionErrors(), c.report) << c.styles.size();
    }
}

// No frame is run here, so the style must already be on the images when instantiate returns.
TEST(CardStyle, AppliesTheStyleAtWakeUp) {
    StyledCard c;
    EXPECT_EQ(c.cardStyle->GetStyleName(), "crisis");
    // Colours are stored as floats from 0 to 1, so each hex byte is divided by 255: 0xC0 is 192
    // and gives about 0.753.
    platform::Color tint{0xC0 / 255.0f, 0x40 / 255.0f, 0x30 / 255.0f, 1};
    EXPECT_EQ(c.cardStyle->cardImages.color, tint);
    EXPECT_EQ(c.front->color, tint);
    EXPECT_EQ(c.back->color, tint);
    EXPECT_EQ(c.icon->color, (platform::Color{1, 1, 1, 1})) << "the icon keeps its own colour";
    EXPECT_EQ(c.front->sprite.path, "art/crisis_front.png");
    EXPECT_EQ(c.back->sprite.path, "art/crisis_back.png");
    EXPECT_EQ(c.icon->sprite.path, "art/crisis_icon.png");
}

TEST(CardStyle, ANewStyleTakesEffectInTheNextFrameAndKeepsPicturesItLacks) {
    StyledCard c;
    // One frame passes with the first style, so that the change below is the only one still to be
    // applied.
    c.g.frames(1);
    // The name changes at once, while the images wait for the next frame; the checks before and
    // after that frame tell the two apart.
    c.cardStyle->SetStyle(c.named("plain"));
    EXPECT_EQ(c.cardStyle->GetStyleName(), "plain");
    EXPECT_EQ(c.front->sprite.path, "art/crisis_front.png") << "not before the next frame";
    c.g.frames(1);
    EXPECT_EQ(c.front->color,
              (platform::Color{0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f}));
    EXPECT_EQ(c.back->color, c.front->color) << "a style without a back still tints it";
    EXPECT_EQ(c.back->sprite.path, "art/crisis_back.png") << "and keeps its picture";
    EXPECT_EQ(c.front->sprite.path, "art/plain_front.png");
    EXPECT_EQ(c.icon->sprite.path, "art/plain_icon.png");

    // Applied once: a picture changed after the style took effect stays until the next change.
    c.front->sprite = {"art/other.png"};
    // Two frames, so that a style applied again in a later frame would show up as well.
    c.g.frames(2);
    EXPECT_EQ(c.front->sprite.path, "art/other.png");
    c.cardStyle->Refresh();
    EXPECT_EQ(c.front->sprite.path, "art/plain_front.png") << "Refresh applies now";
}

// The image is wired up as the card's front, so anything applied by mistake would show on it. Both
// routes are tried, the direct Refresh and the one through frames.
TEST(CardStyle, WithoutAStyleNothingChanges) {
    GameWorld g{fixtures};
    auto* o = g.build(R"({"name": "C", "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": "art/card.png", "color": "#112233"},
        {"type": "CardStyle", "cardImages": {"front": "/C#Image"}}]})");
    auto* cardStyle = o->getComponent<CardStyle>();
    cardStyle->Refresh();
    g.frames(2);
    EXPECT_EQ(cardStyle->GetStyleName(), "default");
    EXPECT_EQ(o->getComponent<platform::Image>()->sprite.path, "art/card.png");
    // A colour of six hex digits has no alpha part and is read as opaque.
    EXPECT_EQ(o->getComponent<platform::Image>()->color,
              (platform::Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}));
}

TEST(CardStyleCheck, ReadsTheListsFromFilesAndNamesEachFinding) {
    GameWorld g{fixtures};
    const auto& lists = platform::AssetCatalog<DovelCardStyleList>::of(*g.world);
    // Stops the test here if the list is missing, because front() on an empty collection further
    // down would be undefined.
    ASSERT_EQ(lists.size(), 1u);
    bool missingNamed = false;
    for (const auto& e : g.log().entries())
        missingNamed |= e.level == platform::LogLevel::error &&
                        e.text.find("no cardStyles asset 'missing'") != std::string::npos;
    EXPECT_TRUE(missingNamed) << "a list entry naming no style is a content error";
    std::vector<std::string> findings;
    // The check gets the lists, a function that names the source of each list, and a sink for its
    // findings. Here the sink collects the texts, so that their order can be compared too.
    tools::CardStyleCheck check(
        {lists.all().begin(), lists.all().end()},
        [](const DovelCardStyleList& l) { return l.assetName + ".json"; },
        [&](platform::LogLevel level, const std::string& text) {
            EXPECT_EQ(level, platform::LogLevel::warning);
            findings.push_back(text);
        });
    // The result counts findings, not styles: "plain" lacks one part and "bare" lacks two. Each
    // part arrives as its own message, with the file name in front and no line break at the end.
    EXPECT_EQ(check.run(), 3u);
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "all.json: Element 1 ('plain') is missing a missing a prefab.",
                            "all.json: Element 3 ('bare') is missing a missing a prefab.",
                            "all.json: Element 3 ('bare') is missing a missing an icon."}));
    EXPECT_EQ(lists.all().front()->GetStyle("crisis")->cardTemplate.name(), "Card");
}
