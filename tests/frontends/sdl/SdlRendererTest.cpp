// SdlRenderer, drawn into a 100 x 100 software surface: a Selectable's look tints its target
// graphic, CanvasGroup alphas multiply down the tree, scroll view content is clipped to its
// viewport (nested clips intersect, and the clip ends with the content), and a focused input
// field shows a caret after the caret position that blinks with real time; images whose header
// is too large or broken never reach the decoder.
#if HOLDOUT_HAVE_SDL
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "../../platform/ui/UiScene.hpp"
#include "../../support/Process.hpp"
#include "frontends/sdl/SdlRenderer.hpp"
#include "frontends/sdl/SdlTextureCache.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Text.hpp"

using namespace holdout::platform;
using holdout::sdl::SdlRenderer;
using holdout::sdl::SdlTextureCache;

namespace {

constexpr int side = 100;

class SdlRendering : public holdout::test::UiScene {
protected:
    SdlRendering() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_) {
            cache_ = std::make_unique<SdlTextureCache>(renderer_);
            drawer_ = std::make_unique<SdlRenderer>(renderer_, *cache_);
            drawer_->background = {0, 0, 0, 1};
        }
        world.input().setScreenSize(side, side);
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>()->referenceResolution = {side, side};
        canvas->addComponent<RectTransform>();
    }
    ~SdlRendering() override {
        releaseFonts();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void SetUp() override { ASSERT_TRUE(drawer_) << SDL_GetError(); }

    // An object covering `r` of its parent (lower-left corner and size).
    RectTransform* box(const std::string& name, GameObject* parent, Rect r) {
        auto* rt = add<RectTransform>(name, parent);
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }
    Image* image(const std::string& name, GameObject* parent, Rect r, Color c) {
        auto* img = box(name, parent, r)->gameObject()->addComponent<Image>();
        img->color = c;
        return img;
    }

    void draw() { drawer_->draw(world); }
    // Fonts belong to SDL_ttf and must close before it shuts down.
    void releaseFonts() {
        drawer_.reset();
        cache_.reset();
    }
    // The red channel at (x, y) with y upward, as widgets are laid out.
    int red(int x, int y) const {
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + (side - 1 - y) * surface_->pitch;
        return row[x * 4];
    }

    GameObject* canvas = nullptr;
    SdlTextureCache& cache() { return *cache_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlTextureCache> cache_;
    std::unique_ptr<SdlRenderer> drawer_;
};

} // namespace

TEST_F(SdlRendering, ImagesTooLargeOrBrokenAreRefusedBeforeDecodingAndToldOnce) {
    holdout::test::TempDir dir;
    auto chunk = [](const std::string& type, const std::string& data) {
        std::uint32_t n = static_cast<std::uint32_t>(data.size());
        return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + type + data + "CRC!";
    };
    // A whole PNG of a few bytes whose header claims 60000x60000 pixels (14 GB decoded).
    const std::string huge = dir.write(
        "huge.png", "\x89PNG\r\n\x1a\n" + chunk("IHDR", std::string("\0\0\xEA\x60\0\0\xEA\x60\x08\x06\0\0\0", 13)) +
                        chunk("IDAT", std::string(150, 'x')) + chunk("IEND", ""));
    const std::string garbled = dir.write("garbled.png", "not an image");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(cache().sprite(huge), nullptr);
        EXPECT_EQ(cache().sprite(garbled), nullptr);
    }
    EXPECT_EQ(world.log().countOf("image '" + huge +
                                  "' is 60000x60000 pixels, larger than the 8192x8192 the game loads; it is not drawn"),
              1u);
    EXPECT_EQ(world.log().countOf("image '" + garbled + "' is not a PNG, JPEG, GIF, BMP or WebP image; it is not drawn"), 1u);
    EXPECT_NE(cache().sprite(HOLDOUT_DEFAULT_CONTENT "/art/ui/card.png"), nullptr);
}

TEST_F(SdlRendering, SelectableLookTintsItsTargetGraphic) {
    // The button's graphic is a child, drawn after the button is met.
    auto* button = box("Button", canvas, {0, 0, side, side})->gameObject()->addComponent<Button>();
    button->targetGraphic = image("Face", button->gameObject(), {0, 0, side, side}, {1, 1, 1, 1});
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.25f};
    struct Case {
        bool pressed, interactable;
        int red;
    };
    const Case cases[] = {{false, true, 255}, {true, true, 128}, {false, false, 64}};
    for (const Case& c : cases) {
        button->setInteractable(c.interactable);
        button->setPressed(c.pressed);
        draw();
        EXPECT_NEAR(red(50, 50), c.red, 2)
            << "pressed " << c.pressed << " interactable " << c.interactable;
    }
}

TEST_F(SdlRendering, CanvasGroupAlphasMultiplyDownTheTree) {
    auto* outer = box("Outer", canvas, {0, 0, side, side});
    auto* inner = box("Inner", outer->gameObject(), {0, 0, side, side});
    image("Face", inner->gameObject(), {0, 0, side, side}, {1, 0, 0, 1});
    auto* a = outer->gameObject()->addComponent<CanvasGroup>();
    auto* b = inner->gameObject()->addComponent<CanvasGroup>();
    a->alpha = 0.5f;
    b->alpha = 0.5f;
    draw();
    EXPECT_NEAR(red(50, 50), 64, 2);
    b->setEnabled(false);
    draw();
    EXPECT_NEAR(red(50, 50), 128, 2);
    a->alpha = 0;
    draw();
    EXPECT_EQ(red(50, 50), 0);
}

TEST_F(SdlRendering, ScrollViewContentIsClippedToItsViewport) {
    // Outer view 30..70 showing white content over the whole screen; inside the content a
    // second view 20..80 with red content, shown only where both viewports overlap; then a
    // green corner drawn after the list, outside every clip.
    auto* outer = box("Outer", canvas, {30, 30, 40, 40})->gameObject()->addComponent<ScrollView>();
    auto* outerContent = box("Content", outer->gameObject(), {-30, -30, side, side});
    outer->content = outerContent;
    image("Sheet", outerContent->gameObject(), {0, 0, side, side}, {1, 1, 1, 1});
    auto* inner = box("Inner", outerContent->gameObject(), {20, 20, 60, 60})
                      ->gameObject()
                      ->addComponent<ScrollView>();
    auto* innerContent = box("Content", inner->gameObject(), {-20, -20, side, side});
    inner->content = innerContent;
    image("Red", innerContent->gameObject(), {0, 0, side, side}, {1, 0, 0, 1});
    image("Corner", canvas, {0, 0, 10, 10}, {1, 1, 0, 1});
    draw();
    EXPECT_EQ(red(50, 50), 255); // inside both
    EXPECT_EQ(red(25, 50), 0);   // inside the inner viewport only
    EXPECT_EQ(red(15, 50), 0);   // outside both
    EXPECT_EQ(red(5, 5), 255);   // the corner, after the list
}

TEST(SdlRendererCaret, BlinksHalfASecondOnAndOff) {
    struct Case {
        float realTime;
        bool visible;
    };
    const Case cases[] = {{0.0f, true},   {0.49f, true}, {0.5f, false},
                          {0.99f, false}, {1.2f, true},  {61.7f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(SdlRenderer::caretVisible(c.realTime), c.visible) << c.realTime;
}

namespace {

class SdlRenderingText : public SdlRendering {
protected:
    void SetUp() override {
        SdlRendering::SetUp();
        if (!std::filesystem::exists(SdlRenderer::fallbackFont()))
            GTEST_SKIP() << "no fallback font";
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    }
    void TearDown() override {
        releaseFonts();
        if (TTF_WasInit()) TTF_Quit();
    }

    struct Columns {
        int first, last;
        friend bool operator==(const Columns&, const Columns&) = default;
    };
    // The columns that change when the caret blinks, or {-1, -1} for none.
    Columns caretColumns() {
        int visible[side][side], first = -1, last = -1;
        world.step(1.0f - std::fmod(world.time().realtimeSinceStartup(), 1.0f)); // blink on
        draw();
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                visible[x][y] = red(x, y);
        world.step(0.5f); // blink off
        draw();
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y)
                if (visible[x][y] != red(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }
};

} // namespace

TEST_F(SdlRenderingText, CaretStandsAfterTheCaretPosition) {
    auto* field = box("Field", canvas, {10, 40, 80, 20})->gameObject()->addComponent<InputField>();
    auto* label =
        box("Label", field->gameObject(), {0, 0, 80, 20})->gameObject()->addComponent<Text>();
    label->color = {1, 1, 1, 1};
    label->fontSize = 14;
    label->alignment = TextAnchor::MiddleLeft;
    label->wrap = false;
    field->textComponent = label;

    EXPECT_TRUE(caretColumns() == (Columns{-1, -1})); // not focused: no caret
    field->activate();
    auto empty = caretColumns();
    EXPECT_GE(empty.first, 10);
    EXPECT_LE(empty.last, 13);

    field->setText("WW");
    field->activate(); // caret at the end
    auto end = caretColumns();
    field->setCaretPosition(1);
    auto middle = caretColumns();
    EXPECT_GT(middle.first, empty.last);
    EXPECT_GT(end.first, middle.last);
}
TEST_F(SdlRenderingText, AMissingFontIsDrawnInTheFallbackFontAndToldOnce) {
    auto* text = box("Label", canvas, {0, 0, 100, 100})->gameObject()->addComponent<Text>();
    text->color = {1, 1, 1, 1};
    text->fontSize = 40;
    text->text = "W";
    text->font.path = "fonts/missing.ttf";
    for (int frame = 0; frame < 3; ++frame) draw();
    EXPECT_EQ(world.log().countOf("font 'fonts/missing.ttf' does not exist; its texts are drawn in the fallback font '" +
                                  SdlRenderer::fallbackFont() + "'"),
              1u);
    int lit = 0;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) lit += red(x, y) > 128;
    EXPECT_GT(lit, 20) << "the text is drawn all the same";
}
#endif
