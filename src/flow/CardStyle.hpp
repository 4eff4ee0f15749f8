// The look of one card: a component on a card template that applies a style asset
// (DovelCardStyle) to the card's image widgets: the tint of front and back, the pictures of
// front, back and icon. A style set by a call or a binding takes effect in the next frame, once.
// Builds on the card style catalog and the Image widget.
#pragma once

#include <string>

#include "flow/DovelCardStyle.hpp"
#include "platform/data/AssetRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/math/Color.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Image;
}

class CardStyle final : public platform::Component {
public:
    struct C_CardImages {
        platform::Color color{1, 1, 1, 1};       // the tint applied last
        platform::Handle<platform::Image> front; // optional, as is the back
        platform::Handle<platform::Image> back;
        static void describe(platform::Fields<C_CardImages>& f);
    };

    // --- designer fields, in declaration order
    platform::AssetRef<DovelCardStyle> style;
    platform::AssetRef<DovelCardStyle> _oldStyle;
    C_CardImages cardImages;
    platform::Handle<platform::Image> iconImage; // optional

    static void describe(platform::TypeBuilder<CardStyle>& t);

    // --- lifecycle
    void awake() override;
    void update() override;

    // --- operations
    // Sets the style; it is applied at the next frame.
    void SetStyle(DovelCardStyle* newStyle);
    // The style's name, "default" without a style.
    std::string GetStyleName() const;
    // Applies the style now (nothing without one).
    void Refresh();
};

} // namespace holdout
