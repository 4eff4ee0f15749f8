// Applying a style: the tint goes on front and back, each picture only where both the widget
// and the style's sprite are there, so a style without a back picture keeps the template's.
#include "flow/CardStyle.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/ui/Image.hpp"

namespace holdout {

void CardStyle::C_CardImages::describe(platform::Fields<C_CardImages>& f) {
    f.field("color", &C_CardImages::color)
        .field("front", &C_CardImages::front)
        .field("back", &C_CardImages::back);
}

void CardStyle::describe(platform::TypeBuilder<CardStyle>& t) {
    t.field("style", &CardStyle::style)
        .field("_oldStyle", &CardStyle::_oldStyle)
        .field("cardImages", &CardStyle::cardImages)
        .field("iconImage", &CardStyle::iconImage);
    t.op("Refresh", &CardStyle::Refresh);
}

void CardStyle::awake() {
    Refresh();
}

void CardStyle::update() {
    if (style == _oldStyle) return;
    Refresh();
    _oldStyle = style;
}

void CardStyle::SetStyle(DovelCardStyle* newStyle) {
    style = platform::AssetRef<DovelCardStyle>(newStyle);
}

std::string CardStyle::GetStyleName() const {
    return style ? style->name() : "default";
}

void CardStyle::Refresh() {
    if (!style) return;
    const DovelCardStyle& look = *style;
    cardImages.color = look.cardColor;
    platform::Image* front = cardImages.front.get();
    platform::Image* back = cardImages.back.get();
    if (front) front->color = cardImages.color;
    if (back) back->color = cardImages.color;
    if (platform::Image* icon = iconImage.get(); icon && look.icon) icon->sprite = look.icon;
    if (front && look.cardFront) front->sprite = look.cardFront;
    if (back && look.cardBack) back->sprite = look.cardBack;
}

} // namespace holdout
