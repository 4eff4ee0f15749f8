// Card style asset fields.
#include "flow/DovelCardStyle.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

// Ties each designer field of a card style to its key in the asset's JSON, so a renamed key no
// longer matches existing assets.
void DovelCardStyle::describe(platform::Fields<DovelCardStyle>& f) {
    f.field("cardTemplate", &DovelCardStyle::cardTemplate)
        .field("cardColor", &DovelCardStyle::cardColor)
        .field("cardFront", &DovelCardStyle::cardFront)
        .field("cardBack", &DovelCardStyle::cardBack)
        .field("icon", &DovelCardStyle::icon);
}

} // namespace holdout
