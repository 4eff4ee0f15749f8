// Text fields and defaults.
#include "platform/ui/Text.hpp"

namespace holdout::platform {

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

} // namespace holdout::platform
