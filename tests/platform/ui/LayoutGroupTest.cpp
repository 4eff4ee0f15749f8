// Layout groups and the content size fitter, by their geometry: columns and rows with padding,
// spacing, alignment, controlled and expanded child sizes, sizes between minimum and preferred,
// flexible shares; grids by constraint, corner and axis; fitted content that a scroll view then
// scrolls over exactly, also when it is a wrapped text; nested groups; children that take no
// part; and the pass itself, which runs at the end of every frame. Rectangles are read in canvas
// units, y upward.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiScene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/ContentSizeFitter.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/HorizontalLayoutGroup.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/LayoutPass.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/VerticalLayoutGroup.hpp"

using namespace holdout::platform;

namespace {

// A child's rectangle relative to its group's top-left corner: x to the right, y downward.
struct Box {
    float x, y, width, height;
    // Equality is exact on all four floats, so the expected boxes are chosen to come out without
    // rounding error.
    friend bool operator==(const Box&, const Box&) = default;
};

// Lets a failed EXPECT_EQ print the two boxes as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "{" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << "}";
}

// The fields of a LayoutElement: min, preferred and flexible width, then height (-1 unset).
struct Asks {
    float minW = -1, prefW = -1, flexW = -1, minH = -1, prefH = -1, flexH = -1;
    // Reuses a LayoutElement that is already there, and writes all six fields, so a value left out
    // here goes back to -1 and does not keep an earlier setting.
    void applyTo(GameObject& object) const {
        auto* e = object.getComponent<LayoutElement>();
        if (!e) e = object.addComponent<LayoutElement>();
        e->minWidth = minW;
        e->preferredWidth = prefW;
        e->flexibleWidth = flexW;
        e->minHeight = minH;
        e->preferredHeight = prefH;
        e->flexibleHeight = flexH;
    }
};

// The heights default to -1, so a row's child can be described by its three widths alone:
// sizes(-1, 0, 1) is preferred width 0 with a flexible share of 1.
Asks sizes(float minW, float prefW, float flexW, float minH = -1, float prefH = -1,
           float flexH = -1) {
    return {minW, prefW, flexW, minH, prefH, flexH};
}

// What a child asks of its group: its own size (used where the group does not control it) and
// optionally a LayoutElement.
struct Child {
    Child() = default;
    Child(float w, float h, std::optional<Asks> e = std::nullopt)
        : width(w), height(h), element(e) {}
    // The grid tests use these defaults: 40 x 20 differs from their 50 x 30 cells, so a child the
    // grid failed to size would show up.
    float width = 40, height = 20;
    std::optional<Asks> element;
};

// A 540 x 960 screen; the group's object is 200 x 100 in its middle.
class Layout : public holdout::test::UiScene {
protected:
    Layout() {
        world.input().setScreenSize(540, 960);
        holder = add<RectTransform>("Holder");
        holder->sizeDelta = {200, 100};
    }
    template <class G> G* group() { return holder->gameObject()->addComponent<G>(); }
    // Adds a child to the given parent, or to the holder if there is none. The running number
    // keeps names distinct, and a LayoutElement is added only when the case asks for one.
    RectTransform* child(const Child& c, GameObject* parent = nullptr) {
        auto* rt = add<RectTransform>("Child" + std::to_string(count_++),
                                      parent ? parent : holder->gameObject());
        rt->sizeDelta = {c.width, c.height};
        if (c.element) c.element->applyTo(*rt->gameObject());
        return rt;
    }
    // Creates the children in list order, which is the order the groups place them in, so result i
    // belongs to list entry i.
    std::vector<RectTransform*> children(const std::vector<Child>& list) {
        std::vector<RectTransform*> out;
        for (const Child& c : list)
            out.push_back(child(c));
        return out;
    }
    // Canvas y grows upward, so the distance down from the group's top is the difference of the
    // two upper edges: a group top at 530 and a child top at 520 give y = 10. Another rectangle
    // than the holder can be passed as the origin, as the nested test does for its rows.
    Box box(const RectTransform* rt, const RectTransform* in = nullptr) const {
        Rect g = (in ? in : holder)->rect(), r = rt->rect();
        return {r.x - g.x, g.yMax() - r.yMax(), r.width, r.height};
    }
    // One step of the world. Changes made by a test reach the rectangles here, so boxes are read
    // only after it.
    void frame() { world.step(1.0f / 60.0f); }

    RectTransform* holder = nullptr;
    int count_ = 0;
};

// One row or column to lay out in the 200 x 100 holder. The children and expected lists must be
// equally long, because the loop indexes both by child number.
struct LineCase {
    const char* name;
    bool vertical;
    // Given as left, right, top, bottom: {5, 5, 10, 10} puts the first child of an upper-left
    // column at (5, 10), and {0, 10, 0, 5} ends a lower-right one 10 from the right and 5 from the
    // bottom.
    LayoutGroup::RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<Child> children;
    std::vector<Box> expected;
};

} // namespace

// Along the group's direction the children form one block that alignment moves as a whole; across
// it each child is aligned by itself. In the centred column the block is 20 + 10 + 30 = 60 high,
// so it starts at (100 - 60) / 2 = 20, while the children start at x = 80 and x = 70 by their own
// widths.
TEST_F(Layout, RowsAndColumnsPlaceTheirChildrenByPaddingSpacingAlignmentAndSizeControl) {
    // Expanding uncontrolled heights splits the spare 50 into 25 for each cell, so the second
    // child starts at 20 + 25 = 45 and both keep their size. With flexible shares 1 and 3, the 180
    // left beyond the preferred 20 splits into 45 and 135, giving widths 65 and 135. With minimums
    // 50 + 50 and preferred 150 + 150, a width of 200 lies halfway, so each child gets 100.
    // Minimums of 120 are kept even though the row then runs 40 past the holder.
    const LineCase cases[] = {
        {"column, own sizes, upper left",
         true,
         {5, 5, 10, 10},
         4,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{40, 20}, {60, 30}},
         {{5, 10, 40, 20}, {5, 34, 60, 30}}},
        {"column, own sizes, centred block",
         true,
         {},
         10,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         {{40, 20}, {60, 30}},
         {{80, 20, 40, 20}, {70, 50, 60, 30}}},
        {"column, own sizes, lower right",
         true,
         {0, 10, 0, 5},
         0,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {{40, 20}, {60, 30}},
         {{150, 45, 40, 20}, {130, 65, 60, 30}}},
        {"column, width controlled and expanded",
         true,
         {10, 10, 0, 0},
         0,
         TextAnchor::UpperLeft,
         true,
         false,
         true,
         false,
         {{40, 20}, {60, 30}},
         {{10, 0, 180, 20}, {10, 20, 180, 30}}},
        {"column, heights expanded among own sizes: the cells grow, the children keep their size",
         true,
         {},
         0,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         true,
         {{40, 20}, {60, 30}},
         {{0, 0, 40, 20}, {0, 45, 60, 30}}},
        {"column, heights controlled and expanded share the space",
         true,
         {},
         0,
         TextAnchor::UpperLeft,
         false,
         true,
         false,
         true,
         {{40, 20}, {60, 30}},
         {{0, 0, 40, 50}, {0, 50, 60, 50}}},
        {"row, own sizes",
         false,
         {2, 0, 3, 0},
         6,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{40, 20}, {60, 30}},
         {{2, 3, 40, 20}, {48, 3, 60, 30}}},
        {"row, reversed by alignment: right",
         false,
         {},
         0,
         TextAnchor::MiddleRight,
         false,
         false,
         false,
         false,
         {{40, 20}, {60, 30}},
         {{100, 40, 40, 20}, {140, 35, 60, 30}}},
        {"row, controlled: preferred widths, heights fill",
         false,
         {},
         10,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {{0, 0, sizes(10, 50, -1, -1, -1, 1)}, {0, 0, sizes(10, 30, -1, -1, 40, -1)}},
         {{0, 0, 50, 100}, {60, 0, 30, 40}}},
        {"row, controlled: the flexible child takes what is left",
         false,
         {10, 10, 0, 0},
         10,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {{0, 20, sizes(-1, 40, -1)}, {0, 20, sizes(-1, 0, 1)}, {0, 20, sizes(-1, 30, -1)}},
         {{10, 0, 40, 20}, {60, 0, 90, 20}, {160, 0, 30, 20}}},
        {"row, controlled: flexible shares in proportion",
         false,
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {{0, 20, sizes(-1, 20, 1)}, {0, 20, sizes(-1, 0, 3)}},
         {{0, 0, 65, 20}, {65, 0, 135, 20}}},
        {"row, controlled: too little room shrinks toward the minimums together",
         false,
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {{0, 20, sizes(50, 150, -1)}, {0, 20, sizes(50, 150, -1)}},
         {{0, 0, 100, 20}, {100, 0, 100, 20}}},
        {"row, controlled: below the minimums they stay at them",
         false,
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {{0, 20, sizes(120, 150, -1)}, {0, 20, sizes(120, 150, -1)}},
         {{0, 0, 120, 20}, {120, 0, 120, 20}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One holder serves all the cases, so the children of the previous case are removed first;
        // otherwise they would take up places in the next one.
        for (auto& ch : holder->gameObject()->children())
            ch->destroy();
        // The cast to the common base finds a row or a column group alike and leaves the holder's
        // other components, its RectTransform among them, in place.
        for (auto& comp : holder->gameObject()->components())
            if (dynamic_cast<LayoutGroup*>(comp.get())) comp->destroy();
        // A frame between tearing down and building up, so that the new group does not start
        // beside the destroyed one.
        frame();
        // The two branches have unrelated pointer types, so one is cast to the shared base and the
        // other then converts to it.
        HorizontalOrVerticalLayoutGroup* g =
            c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(group<VerticalLayoutGroup>())
                       : group<HorizontalLayoutGroup>();
        g->padding = c.padding;
        g->spacing = c.spacing;
        g->childAlignment = c.alignment;
        g->childControlWidth = c.controlWidth;
        g->childControlHeight = c.controlHeight;
        g->childForceExpandWidth = c.expandWidth;
        g->childForceExpandHeight = c.expandHeight;
        std::vector<RectTransform*> placed = children(c.children);
        frame();
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(box(placed[i]), c.expected[i]) << "child " << i;
    }
}

TEST_F(Layout, AColumnMeasuresItsChildrenForWhoeverSizesIt) {
    auto* g = group<VerticalLayoutGroup>();
    g->padding = {1, 2, 3, 4};
    g->spacing = 5;
    g->childControlHeight = true;
    g->childForceExpandHeight = false;
    children({{30, 0, sizes(-1, -1, -1, 10, 20, -1)}, {50, 0, sizes(-1, -1, -1, 5, 40, 2)}});
    // The frame runs the pass that measures the group; the results are read afterwards by axis, 0
    // for width and 1 for height, each as minimum, preferred and flexible.
    frame();
    // Width: the widest child plus padding; height: every child, the spacing and the padding.
    EXPECT_EQ(g->measured(0), (LayoutPass::Sizes{53, 53, 1}));
    // The minimum is 10 + 5 + 5 spacing + 7 padding = 27 and the preferred height 20 + 40 + 5 + 7
    // = 72. The flexible 2 comes from the second child, as the first leaves its share unset.
    EXPECT_EQ(g->measured(1), (LayoutPass::Sizes{27, 72, 2}));
    EXPECT_EQ(LayoutPass::sizesOf(*holder->gameObject(), 1), (LayoutPass::Sizes{27, 72, 2}));
    // A LayoutElement beside the group overrides what it sets.
    sizes(-1, -1, -1, -1, 100, -1).applyTo(*holder->gameObject());
    // Only the preferred height was set on the element, so the minimum 27 and the flexible 2 still
    // come from the group. No frame is needed for the override to count.
    EXPECT_EQ(LayoutPass::sizesOf(*holder->gameObject(), 1), (LayoutPass::Sizes{27, 100, 2}));
}

TEST_F(Layout, GridsFillCellsByConstraintCornerAndAxis) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // Five cells of 50 x 30 with gaps of 10 advance by 60 across and 40 down. Flexible gives three
    // columns despite a count of 2, since three need 170 and a fourth would need 230. Two columns
    // and three rows make a block 110 x 110: filled from the lower right it begins at (60, 80),
    // because alignment still holds the block at the upper left, and centred it begins at (200 -
    // 110) / 2 = 45.
    struct Case {
        const char* name;
        C constraint;
        int count;
        K corner;
        A axis;
        TextAnchor alignment;
        std::vector<std::pair<float, float>> cells; // top-left corners
    } cases[] = {
        {"flexible: as many columns as fit (3 of 50 + 10 in 200)",
         C::Flexible,
         2,
         K::UpperLeft,
         A::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 0}, {60, 0}, {120, 0}, {0, 40}, {60, 40}}},
        {"fixed two columns",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 0}, {60, 0}, {0, 40}, {60, 40}, {0, 80}}},
        {"fixed two rows, filled column by column",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Vertical,
         TextAnchor::UpperLeft,
         {{0, 0}, {0, 40}, {60, 0}, {60, 40}, {120, 0}}},
        {"from the lower right corner",
         C::FixedColumnCount,
         2,
         K::LowerRight,
         A::Horizontal,
         TextAnchor::UpperLeft,
         {{60, 80}, {0, 80}, {60, 40}, {0, 40}, {60, 0}}},
        {"block centred",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         TextAnchor::UpperCenter,
         {{45, 0}, {105, 0}, {45, 40}, {105, 40}, {45, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& ch : holder->gameObject()->children())
            ch->destroy();
        for (auto& comp : holder->gameObject()->components())
            if (dynamic_cast<LayoutGroup*>(comp.get())) comp->destroy();
        frame();
        auto* grid = group<GridLayoutGroup>();
        grid->cellSize = {50, 30};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->childAlignment = c.alignment;
        // The number of children follows from the number of expected corners, so a case states its
        // cells only once.
        std::vector<RectTransform*> placed = children(std::vector<Child>(c.cells.size()));
        frame();
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(box(placed[i]), (Box{c.cells[i].first, c.cells[i].second, 50, 30}))
                << "cell " << i;
    }
}

TEST_F(Layout, AGridMeasuresTheRowsItNeedsAtItsWidth) {
    auto* grid = group<GridLayoutGroup>();
    grid->cellSize = {50, 30};
    grid->spacing = {10, 10};
    grid->padding = {0, 0, 5, 5};
    children(std::vector<Child>(7));
    frame();
    // Three columns fit in 200, so seven children need three rows: 3 * 30 + 2 * 10 + 10 of padding
    // is 120 high. The preferred width does not use the actual width; it takes the root of seven
    // rounded up, 3 columns, hence 3 * 50 + 2 * 10 = 170.
    EXPECT_EQ(grid->columns(7), 3);
    EXPECT_EQ(grid->rows(7), 3);
    EXPECT_EQ(grid->measured(1), (LayoutPass::Sizes{120, 120, 0}));
    EXPECT_EQ(grid->measured(0).preferred, 170.0f) << "three columns for the square root of seven";
}

TEST_F(Layout, FittedContentGrowsWithItsRowsAndTheScrollViewScrollsOverExactlyThat) {
    // A 200 x 100 view whose content, pinned to its top, is a column of rows 30 high, 5 apart.
    auto* view = holder->gameObject()->addComponent<ScrollView>();
    auto* content = add<RectTransform>("Content", holder->gameObject());
    // Anchored along the view's top edge with the pivot on that edge, so the content takes the
    // view's width and any added height extends downward. It starts with no height, so the height
    // checked below has to come from the fitter.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    view->content = content;
    view->horizontal = false;
    auto* column = content->gameObject()->addComponent<VerticalLayoutGroup>();
    column->spacing = 5;
    column->padding = {0, 0, 10, 10};
    // Only the width is controlled; the rows keep their own height of 30, and their 10 is replaced
    // by the content's width.
    column->childControlWidth = true;
    column->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->addComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 6; ++i)
        rows.push_back(child({10, 30}, content->gameObject()));
    frame();
    // 6 rows of 30, 5 spacings of 5, padding 10 and 10: 225 high, as wide as the view.
    EXPECT_FLOAT_EQ(content->rect().height, 225);
    EXPECT_FLOAT_EQ(content->rect().width, 200);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i]->rect().y, rows[i + 1]->rect().yMax() + 5) << "rows never overlap";
    // Scrolled to the end, the last row's bottom meets the view's bottom less the padding.
    view->scrollBy({0, 10000});
    frame();
    // The 10000 asked for is far beyond the 225 - 100 = 125 there is to scroll, so the view has to
    // stop at the end, where the normalized position is 0.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(rows.back()->rect().y - 10, holder->rect().y);
    // Rows removed: the content shrinks back, and once it fits the view it no longer scrolls.
    for (std::size_t i = 2; i < rows.size(); ++i)
        rows[i]->gameObject()->destroy();
    frame();
    frame();
    // Two rows, one spacing and the padding: 60 + 5 + 20 = 85, which is less than the view's 100.
    // The content's top then has to sit at the view's top, although the view was scrolled to the
    // end before.
    EXPECT_FLOAT_EQ(content->rect().height, 85);
    EXPECT_FLOAT_EQ(content->rect().yMax(), holder->rect().yMax());
    view->scrollBy({0, 50});
    frame();
    EXPECT_FLOAT_EQ(content->rect().yMax(), holder->rect().yMax());
}

// A text without a font is measured by the estimate: at size 10 a character is 5 wide and
// its lines are 12 apart.
TEST_F(Layout, AWrappedTextInFittedContentAsksForItsLinesAtTheWidthItIsGiven) {
    auto* view = holder->gameObject()->addComponent<ScrollView>();
    auto* content = add<RectTransform>("Content", holder->gameObject());
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    view->content = content;
    view->horizontal = false;
    auto* column = content->gameObject()->addComponent<VerticalLayoutGroup>();
    column->padding = {20, 20, 10, 10};
    // Both directions are controlled: the text first gets its width from the column, then a height
    // that depends on how it wraps at that width.
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandHeight = false;
    content->gameObject()->addComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* text = add<Text>("Lines", content->gameObject());
    // The text's rectangle is read back below, so its object is given a RectTransform.
    text->gameObject()->addComponent<RectTransform>();
    text->fontSize = 10;
    // Builds n four-letter words with single spaces between them and none at the end; zero gives
    // an empty text. At 5 a character, six words take 29 * 5 = 145 of the 160 wide column and a
    // seventh would need 170; at 80 wide three words take 70 and a fourth would need 95.
    auto words = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += i ? " abcd" : "abcd";
        return out;
    };
    struct Case {
        int words;
        float holderWidth;
        float contentHeight; // lines of 12 and the padding of 20
    };
    // 160 wide holds six words a line, 80 wide three.
    for (Case c : {Case{10, 200, 2 * 12 + 20}, Case{20, 200, 4 * 12 + 20},
                   Case{20, 120, 7 * 12 + 20}, Case{0, 120, 20}}) {
        // The same text is reused with new words and a new view width. One frame has to be enough,
        // so widths must be settled before heights are measured; otherwise the line count would
        // belong to the previous width.
        text->text = words(c.words);
        holder->sizeDelta.x = c.holderWidth;
        frame();
        EXPECT_FLOAT_EQ(content->rect().height, c.contentHeight)
            << c.words << " words at " << c.holderWidth;
        // The text gets exactly its lines, the content height less 10 above and 10 below. Without
        // words that is 0, and only the padding is left of the content.
        EXPECT_FLOAT_EQ(text->gameObject()->getComponent<RectTransform>()->rect().height,
                        c.contentHeight - 20);
    }
    // Scrolled to the end, the last line ends at the view's bottom less the padding.
    text->text = words(40);
    // The content grows in this frame, so the scroll that follows can reach the new end. The view
    // is still 120 wide from the last case, so forty words at three a line make 14 lines.
    frame();
    view->scrollBy({0, 10000});
    frame();
    EXPECT_FLOAT_EQ(content->rect().height, 14 * 12 + 20);
    EXPECT_FLOAT_EQ(text->gameObject()->getComponent<RectTransform>()->rect().y - 10,
                    holder->rect().y);
}

TEST_F(Layout, FitterSizesToTheMinimumOrPreferredSizeKeepingItsAnchors) {
    auto* row = group<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    row->childForceExpandWidth = false;
    // The row's minimum is 30 + 20 = 50 and its preferred width 70 + 50 = 120, the two widths the
    // fitter is expected to choose between.
    children({{0, 10, sizes(30, 70, -1)}, {0, 10, sizes(20, 50, -1)}});
    auto* fitter = holder->gameObject()->addComponent<ContentSizeFitter>();
    holder->pivot = {0, 0.5f}; // grows to the right
    // Read after the pivot is set, because moving the pivot itself shifts the rectangle. With the
    // pivot on the left edge the fitted width may only move the right one.
    const float left = holder->rect().x;
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    frame();
    EXPECT_FLOAT_EQ(holder->rect().width, 120);
    EXPECT_FLOAT_EQ(holder->rect().x, left);
    EXPECT_FLOAT_EQ(holder->rect().height, 100) << "its unfitted axis is left alone";
    fitter->horizontalFit = ContentSizeFitter::FitMode::MinSize;
    frame();
    EXPECT_FLOAT_EQ(holder->rect().width, 50);
    // Stretched anchors: the size beyond them is what changes.
    holder->anchorMin = {0, 0};
    holder->anchorMax = {0.5f, 1};
    frame();
    EXPECT_FLOAT_EQ(holder->rect().width, 50);
    // The anchors now span half of the 540 wide screen, 270, and sizeDelta is what is added to
    // that span. A width of 50 therefore needs 50 - 270 = -220.
    EXPECT_FLOAT_EQ(holder->sizeDelta.x, 50 - 270);
}

TEST_F(Layout, NestedGroupsMeasureInnerFirstAndArrangeOuterFirst) {
    // A column of two rows; each row holds a fixed icon and a flexible label.
    auto* column = group<VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandHeight = false;
    column->spacing = 4;
    std::vector<RectTransform*> icons, labels, rows;
    for (int i = 0; i < 2; ++i) {
        // The row has no size of its own; its width and height must both come from the column,
        // which gets the height by measuring the row's group.
        RectTransform* row = child({0, 0});
        auto* inner = row->gameObject()->addComponent<HorizontalLayoutGroup>();
        inner->padding = {6, 6, 2, 2};
        inner->childControlWidth = true;
        inner->childControlHeight = true;
        inner->childForceExpandWidth = false;
        inner->childForceExpandHeight = false;
        // The second icon is 8 higher than the first, 32 against 24, so the rows end up with
        // different heights and a mix-up between them would show.
        icons.push_back(child({0, 0, sizes(-1, 24, -1, -1, 24 + 8.0f * i, -1)}, row->gameObject()));
        labels.push_back(child({0, 0, sizes(-1, 0, 1, -1, 10, -1)}, row->gameObject()));
        rows.push_back(row);
    }
    frame();
    // The icon decides each row's height: 24 + 4 of padding is 28 and 32 + 4 is 36. The second row
    // starts at 28 + 4 = 32.
    EXPECT_EQ(box(rows[0]), (Box{0, 0, 200, 28}));
    EXPECT_EQ(box(rows[1]), (Box{0, 32, 200, 36}));
    EXPECT_EQ(box(icons[1], rows[1]), (Box{6, 2, 24, 32}));
    // The label gets what the icon and padding leave of the row, 200 - 12 - 24 = 164, which is
    // known only once the column has set the row's width. Its height stays at the preferred 10,
    // since the row does not expand heights.
    EXPECT_EQ(box(labels[1], rows[1]), (Box{30, 2, 164, 10}));
}

TEST_F(Layout, InactiveIgnoredAndDestroyedChildrenTakeNoPlace) {
    auto* column = group<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    RectTransform* first = child({40, 20});
    RectTransform* hidden = child({40, 20});
    // The sizes are all unset; they are passed only so that the child gets a LayoutElement, which
    // carries the ignoreLayout flag.
    RectTransform* ignored = child({40, 20, sizes(-1, -1, -1)});
    ignored->gameObject()->getComponent<LayoutElement>()->ignoreLayout = true;
    ignored->anchoredPosition = {7, 7};
    RectTransform* doomed = child({40, 20});
    RectTransform* last = child({40, 20});
    hidden->gameObject()->setActive(false);
    // Destroyed before any frame has run, so the very first layout already has to leave it out.
    doomed->gameObject()->destroy();
    frame();
    EXPECT_EQ(box(first), (Box{0, 0, 40, 20}));
    // Directly under the first child at y = 20: each of the three skipped children in between
    // would have pushed it 20 further down.
    EXPECT_EQ(box(last), (Box{0, 20, 40, 20}));
    EXPECT_EQ(ignored->anchoredPosition, (Vector2{7, 7})) << "placed by its own anchors";
}

TEST_F(Layout, ThePassRunsAtTheEndOfEveryFrameAndOnlyForEnabledGroups) {
    auto* column = group<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    RectTransform* a = child({40, 20});
    // Checked before any frame: adding the group is enough to enter it in the world's pass.
    EXPECT_FALSE(LayoutPass::of(world).empty());
    frame();
    RectTransform* b = child({40, 20});
    frame();
    EXPECT_EQ(box(b), (Box{0, 20, 40, 20}))
        << "a child added during the game is placed in its frame";
    column->setEnabled(false);
    // Disabling takes the group out of the pass at once, without waiting for a frame.
    EXPECT_TRUE(LayoutPass::of(world).empty());
    // Hiding the first child would move the second up to y = 0 if the column still worked, so its
    // staying at 20 shows that nothing was arranged. Once the column is enabled again, the next
    // frame makes up for the change.
    a->gameObject()->setActive(false);
    frame();
    EXPECT_EQ(box(b), (Box{0, 20, 40, 20})) << "a disabled group places nothing";
    column->setEnabled(true);
    frame();
    EXPECT_EQ(box(b), (Box{0, 0, 40, 20}));
}
