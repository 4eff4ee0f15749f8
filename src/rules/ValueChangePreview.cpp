// Preview marker styles: a certain change shows the rise or fall sprite sized by the designer
// curve and its amount, an uncertain one the unclear sprite at full size without a number.
#include "rules/ValueChangePreview.hpp"

#include <cmath>

#include "platform/log/Log.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/world/World.hpp"

namespace holdout {

// Styles the marker that announces a pending change on a value. The three getters take the same
// arguments and decide in the same order: is a change pending, does the chosen set exist, is the
// change certain, and only then the amount. Sprite, size and text therefore agree as long as a
// caller passes the same arguments to each. The chosen set is shared state that setSpriteSet()
// changes, so the next query already answers in the new style.
void ValueChangePreview::valueChangeSpriteSet::describe(platform::Fields<valueChangeSpriteSet>& f) {
    f.field("valueRises", &valueChangeSpriteSet::valueRises)
        .field("valueFalls", &valueChangeSpriteSet::valueFalls)
        .field("valueUnclear", &valueChangeSpriteSet::valueUnclear)
        .field("spriteSize", &valueChangeSpriteSet::spriteSize)
        .field("showTextValue", &valueChangeSpriteSet::showTextValue)
        .field("textFormatter", &valueChangeSpriteSet::textFormatter);
}

ValueChangePreview* ValueChangePreview::instance() { return platform::World::currentInstance<ValueChangePreview>(); }

void ValueChangePreview::describe(platform::TypeBuilder<ValueChangePreview>& t) {
    t.field("selectedSpriteset", &ValueChangePreview::selectedSpriteset)
        .field("spriteSets", &ValueChangePreview::spriteSets)
        .field("noChanges", &ValueChangePreview::noChanges);
    t.op("setSpriteSet", &ValueChangePreview::setSpriteSet);
}

void ValueChangePreview::awake() {
    // The first component to wake stays the instance; a later one logs the error and leaves the
    // registration alone.
    if (instance()) log::error("Multiple 'ValueChangePreview' configurations, this is error prone.");
    else world()->setInstance(this);
}

// --- style ------------------------------------------------------------------------------------

void ValueChangePreview::setSpriteSet(int spriteSetIndex) {
    // The signed count lets a negative index compare as negative instead of turning into a huge
    // unsigned number.
    int count = static_cast<int>(spriteSets.size());
    // With three sets, 0 to 2 are accepted; any other index is logged and the earlier selection
    // stays.
    if (spriteSetIndex >= 0 && spriteSetIndex < count) {
        selectedSpriteset = spriteSetIndex;
        return;
    }
    std::string head = "The selection of sprite set " + std::to_string(spriteSetIndex) + " is not possible. ";
    // An empty list gets its own message, since the range text would end at -1.
    if (count == 0) log::error(head + "There are no sprite sets defined on 'ValueChangePreview'.");
    else
        log::error(head + "The index of the sprite sets on 'ValueChangePreview' are defined from 0 to " +
                   std::to_string(count - 1) + ".");
}

const ValueChangePreview::valueChangeSpriteSet* ValueChangePreview::selectedSet() const {
    // A designer may write an index the list does not have; such a set shows no marker.
    if (selectedSpriteset < 0 || selectedSpriteset >= static_cast<int>(spriteSets.size())) return nullptr;
    return &spriteSets[static_cast<std::size_t>(selectedSpriteset)];
}

// --- markers ----------------------------------------------------------------------------------

const platform::Sprite& ValueChangePreview::getPreviewSprite(bool changes, float value, bool randomIndependant) const {
    // The function returns a reference, so the empty sprite must outlive the call.
    static const platform::Sprite none;
    if (!changes) return noChanges;
    const valueChangeSpriteSet* set = selectedSet();
    if (!set) return none;
    // Tested before the sign, because the direction of an uncertain change must not show.
    if (!randomIndependant) return set->valueUnclear;
    // A pending change of exactly 0 counts as a rise.
    return value >= 0 ? set->valueRises : set->valueFalls;
}

float ValueChangePreview::getPreviewSize(bool changes, float value, bool randomIndependant) const {
    // Size 0 makes the marker invisible, whatever sprite it carries.
    if (!changes) return 0;
    const valueChangeSpriteSet* set = selectedSet();
    if (!set) return 0;
    if (!randomIndependant) return 1;
    // The curve is read by magnitude, so -8 and 8 give the same size.
    return set->spriteSize.evaluate(std::fabs(value));
}

std::string ValueChangePreview::getPreviewText(bool changes, float value, bool randomIndependant) const {
    const valueChangeSpriteSet* set = changes && randomIndependant ? selectedSet() : nullptr;
    if (!set || !set->showTextValue) return {};
    // The amount keeps its sign here, unlike in the size.
    return platform::NumberFormat::format(value, set->textFormatter);
}

} // namespace holdout
