// One look of a card, a designer asset (assets/cardStyles/<name>.json): its name is the file's
// name; it carries the card template drawn in this look, the tint of the card's front and back
// and the pictures of front, back and icon. CardStyle components apply it to a card's images;
// DovelCardStyleList collects styles for lookup. No game rule reads it.
#pragma once

#include <string_view>

#include "platform/data/Asset.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/math/Color.hpp"

namespace holdout {

class DovelCardStyle : public platform::Asset {
public:
    static constexpr std::string_view assetKind = "cardStyles";

    // --- designer fields, in declaration order
    platform::TemplateRef cardTemplate; // optional
    platform::Color cardColor{1, 1, 1, 1};
    platform::Sprite cardFront; // optional, as are the back and the icon
    platform::Sprite cardBack;
    platform::Sprite icon;

    static void describe(platform::Fields<DovelCardStyle>& f);

    // The style's name: the asset's name ("crisis" for assets/cardStyles/crisis.json).
    const std::string& name() const { return assetName; }
};

} // namespace holdout
