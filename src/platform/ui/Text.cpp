// Text fields and defaults, and the size of the text's block with the last answer kept.
#include "platform/ui/Text.hpp"

#include "platform/data/AssetDatabase.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Sets the default text colour and answers size queries for layout. Both queries go through
// measured(), which finds the canvas scale, compares every input with those of the last answer and
// runs TextLayout only when one differs. Width and height keep separate caches, so alternating
// between them does not evict either.
Text::Text() {
    color = {50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
}

void Text::describe(TypeBuilder<Text>& t) {
    t.inherit<Graphic>("Graphic");
    t.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bestFit", &Text::bestFit)
        .field("lineSpacing", &Text::lineSpacing);
    t.op("setText", &Text::setText);
}

// --- layout --------------------------------------------------------------------------------

float Text::preferredWidth() const {
    return measured(width_, -1, false);
}

float Text::preferredHeight(float width) const {
    // Without wrapping the height does not depend on the width, so passing -1 keeps the cached
    // answer valid when the rectangle is resized.
    return measured(height_, wrap ? width : -1, true);
}

float Text::pixelsPerUnit() const {
    const GameObject* root = gameObject();
    if (!root) return 1;
    while (root->parent())
        root = root->parent();
    const auto* canvas = root->getComponent<Canvas>();
    if (!canvas) return 1;
    const Input& input = root->world().input();
    const float scale = canvas->scaleFactor(input.screenWidth(), input.screenHeight());
    // TextLayout returns an empty block for a scale of 0 or less, so such a scale is replaced by
    // 1.
    return scale > 0 ? scale : 1;
}

float Text::measured(Measured& cache, float width, bool height) const {
    const float scale = pixelsPerUnit();
    // The fields are public and can be written directly, so staleness is found by comparison.
    // Scale counts because font sizes round to whole pixels: size 32 at scale 0.3 is measured at
    // 12 pixels, not 9.6.
    if (cache.valid && cache.width == width && cache.scale == scale && cache.fontSize == fontSize &&
        cache.lineSpacing == lineSpacing && cache.wrap == wrap && cache.text == text &&
        cache.font == font.path)
        return cache.result;
    World* w = world();
    // Outside a world there are no assets to ask, so estimated metrics stand in.
    const FontMetrics& metrics = w ? w->assets().fontMetrics(font.path) : FontMetrics::estimate();
    const TextLayout::Block block =
        TextLayout::measure(metrics, text, static_cast<float>(fontSize), lineSpacing, width, scale);
    cache = {
        text, font.path, fontSize, lineSpacing, width, scale, height ? block.height : block.width,
        wrap, true};
    return cache.result;
}

} // namespace holdout::platform
