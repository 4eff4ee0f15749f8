// The timeline strip: rows per year before the decoration rows (events and fillers, or events
// only), rows filled from their slots with calendar years, the rebuild after a reset, the glide
// to the end, the scroll-through animation and the year text at the scrollbar's position, and a
// row template without a row display.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/data/AssetCatalog.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Text.hpp"
#include "records/Timeline.hpp"
#include "records/Timeline_UIEventList.hpp"
#include "records/Timeline_UIItem.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueManager.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

const std::string fixtures = HOLDOUT_TEST_FIXTURES "/timeline";

// The days as the clock, a timeline starting in 1500, and a strip of `row` rows with two
// decoration rows ("Post0", "Post1") and a scrollbar; `fields` are the strip's extra fields.
class Strip {
public:
    // `row` names the row template and `fields` is spliced in at the end of the strip's component,
    // so it has to begin with a comma.
    explicit Strip(const std::string& fields = "", const std::string& row = "year") : g(fixtures) {
        g.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "days", "components": [{"type": "ValueScript", "valueType": "days",
              "limits": {"min": 0, "max": 1000, "randomMin": 0, "randomMax": 0}}]}]})");
        g.build(R"({"name": "Timeline", "components": [{"type": "Timeline"}]})");
        timeline = Timeline::instance();
        days = g.world->find("/Values/days")->getComponent<ValueScript>();
        // The Probe on the strip notes each OnAnimationEnd call in the journal as "strip:end", its
        // label and the argument.
        g.build(R"({"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Scrollbar"}]},
            {"name": "Year", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "Strip", "components": [{"type": "RectTransform"},
              {"type": "Probe", "label": "strip"},
              {"type": "Timeline_UIEventList", "UITemplate": ")" +
                row +
                R"(", "historyScrollbar": "/Canvas/Bar#Scrollbar", "yearsText": "/Canvas/Year#Text",
               "nrOfPostFillers": 2, "OnAnimationEnd": [{"call": "/Canvas/Strip#Probe.record", "arg": "end"}])" +
                fields + R"(}],
             "children": [{"name": "Post0", "components": [{"type": "RectTransform"}]},
                          {"name": "Post1", "components": [{"type": "RectTransform"}]}]}]})");
        strip = g.world->find("/Canvas/Strip")->getComponent<Timeline_UIEventList>();
        bar = g.world->find("/Canvas/Bar")->getComponent<platform::Scrollbar>();
        yearText = g.world->find("/Canvas/Year")->getComponent<platform::Text>();
        // Clearing the journal after start-up leaves ends() counting only what the test itself
        // sets off.
        g.frames(2);
        Probe::journal().clear();
    }
    void enter(const std::string& key, float day, const std::string& text = "") {
        days->setValue(day);
        timeline->AddHistoryEvent(platform::AssetCatalog<HistoryEvent>::of(*g.world).find(key),
                                  text);
    }
    // The strip's children by name, rows as their calendar year text ("-" for a filler).
    std::vector<std::string> children() const {
        std::vector<std::string> names;
        for (const auto& child : strip->gameObject()->children()) {
            if (auto* row = child->getComponent<Timeline_UIItem>())
                names.push_back(row->eventYear->text);
            else
                names.push_back(child->name);
        }
        return names;
    }

    GameWorld g;
    Timeline* timeline = nullptr;
    ValueScript* days = nullptr;
    Timeline_UIEventList* strip = nullptr;
    platform::Scrollbar* bar = nullptr;
    platform::Text* yearText = nullptr;
};

int ends() {
    const auto& j = Probe::journal();
    return static_cast<int>(std::count(j.begin(), j.end(), "strip:end"));
}

} // namespace

TEST(TimelineView, ShowsOneRowPerYearBeforeTheDecorationRows) {
    Strip s;
    s.enter("winter", 3, "cold");
    s.enter("bridge", 7);
    s.days->setValue(10);
    s.g.frames(1);
    // Years 0 to 10 make eleven rows. Winter in year 3 reads 1500 + 3 - 1 = 1502 and bridge in
    // year 7 reads 1506.
    EXPECT_EQ(s.children(), (std::vector<std::string>{"-", "-", "-", "1502", "-", "-", "-", "1506",
                                                      "-", "-", "-", "Post0", "Post1"}));
    EXPECT_EQ(s.strip->listElements.size(), 11u);
    // This is one past the last shown year, the year from which the next rows are to be added.
    EXPECT_EQ(s.strip->lastActualizedYear, 11);

    // rowOfYear takes the timeline's own year, not the calendar year, so winter is asked for as 3
    // and not 1502.
    Timeline_UIItem* winter = s.strip->rowOfYear(3);
    ASSERT_NE(winter, nullptr);
    EXPECT_EQ(winter->eventTitle->text, "hist_winter");
    EXPECT_EQ(winter->descriptionText->text, "hist_winter_desc");
    EXPECT_EQ(winter->addText->text, "cold");
    EXPECT_EQ(winter->combinedDescriptionText->text, "hist_winter_desc cold");
    EXPECT_EQ(s.strip->rowOfYear(7)->eventImage->sprite.path, "art/bridge.png");
    EXPECT_EQ(s.strip->rowOfYear(4)->eventTitle->text, "") << "a filler keeps the template's look";
}

TEST(TimelineView, WithoutFillersOnlyYearsWithAnEventHaveRowsAndTheYearTextStaysUnwritten) {
    Strip s(R"(, "displayFillerEvents": false)");
    s.enter("winter", 3);
    s.enter("bridge", 7);
    s.days->setValue(10);
    s.g.frames(10);
    EXPECT_EQ(s.children(), (std::vector<std::string>{"1502", "1506", "Post0", "Post1"}));
    EXPECT_EQ(s.yearText->text, "");
}

TEST(TimelineView, AResetRemovesEveryRowAndTheNextChangeRebuildsFromYearZero) {
    Strip s;
    s.enter("winter", 3);
    // The clock goes back to 0 before the reset; left at 3, it would raise the cleared view to
    // year 3 again and rows would return.
    s.days->setValue(0);
    s.timeline->ResetHistoryData();
    s.g.frames(1);
    EXPECT_EQ(s.children(), (std::vector<std::string>{"Post0", "Post1"}));
    EXPECT_EQ(s.strip->lastActualizedYear, 0);
    s.enter("flood", 1);
    s.g.frames(1);
    // Year 0 comes back as a filler and flood takes year 1, which is the start year 1500.
    EXPECT_EQ(s.children(), (std::vector<std::string>{"-", "1500", "Post0", "Post1"}));
}

TEST(TimelineView, GlidesToTheEndWhenRowsAreAddedAndShowsTheYearAtTheScrollbar) {
    Strip s;
    s.enter("winter", 9);
    // The rows are added and the glide is set going within the call to enter, before any frame has
    // run.
    EXPECT_TRUE(s.strip->gliding());
    s.g.frames(2);
    EXPECT_GE(s.bar->value(), 0.9f) << "the glide starts at 0.9 after two frames";
    EXPECT_LT(s.bar->value(), 0.91f);
    s.g.frames(120);
    EXPECT_FLOAT_EQ(s.bar->value(), 1.0f);
    // The glide must be over before the bar is moved by hand below, or it would go on pushing the
    // value to the end.
    EXPECT_FALSE(s.strip->gliding());
    s.g.frames(1);
    EXPECT_EQ(s.yearText->text, "1508") << "the last row's year (year 9) at the end";
    s.bar->setValue(0.5f);
    s.g.frames(1);
    // The half counts up here: 0.5 x 9 = 4.5 becomes 5, and 1500 + 5 - 1 = 1504.
    EXPECT_EQ(s.yearText->text, "1504") << "1500 + round(0.5 x 9) - 1";
    s.bar->setValue(0);
    s.g.frames(1);
    // Position 0 is year 0, one before the start year: 1500 - 1 + 0 = 1499.
    EXPECT_EQ(s.yearText->text, "1499") << "startYear - 1 + offset at the first position";
}

TEST(TimelineView, TheAnimationScrollsThroughTheHistoryAndTellsItsEnd) {
    // With autoScrollbarMove off, no glide moves the bar, so what follows is the animation's work
    // alone.
    Strip s(R"(, "autoScrollbarMove": false, "scrollbarAnimationDelay": 0.5)");
    s.enter("winter", 4);
    // A value away from 0 shows that the animation itself sends the bar back to the start.
    s.bar->setValue(0.7f);
    s.strip->AnimateScrollbar();
    s.g.frames(3);
    EXPECT_FLOAT_EQ(s.bar->value(), 0.0f);
    // The delay of 0.5 s is 30 frames of 1/60 s; 3 + 25 = 28 frames lie within it.
    s.g.frames(25);
    EXPECT_FLOAT_EQ(s.bar->value(), 0.0f) << "still in the delay";
    s.g.frames(15); // then 2 x 1/60 / 5 rows a frame
    EXPECT_GT(s.bar->value(), 0.0f);
    EXPECT_EQ(ends(), 0);
    // Five rows, years 0 to 4, give 2 / 60 / 5 = 1/150 a frame, so the whole way takes 150 frames
    // and 200 are enough.
    s.g.frames(200);
    EXPECT_FLOAT_EQ(s.bar->value(), 1.0f);
    EXPECT_EQ(ends(), 1);

    // A hidden strip ends its animation at once.
    s.strip->gameObject()->setActive(false);
    s.strip->AnimateScrollbar();
    // No frame runs between AnimateScrollbar and this count, so the hidden strip tells its end
    // within the call.
    EXPECT_EQ(ends(), 2);
}

TEST(TimelineView, ARowTemplateWithoutARowDisplayIsToldAndShowsNothing) {
    Strip s("", "plain");
    s.enter("winter", 1);
    EXPECT_TRUE(s.g.log().contains(
        "The Prefab for timeline UI-items should have a 'Timeline_UIItem' script. This script was "
        "not found. Skipping display."));
    // The template is refused as soon as the first row is wanted: the message is there without a
    // frame having run in between, and no half-made row is left in the list.
    EXPECT_TRUE(s.strip->listElements.empty());
}
