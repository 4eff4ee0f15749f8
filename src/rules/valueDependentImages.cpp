// The image's refresh: the icon is touched only when the value read differs from the last one,
// so a designer's own change of the sprite stays until the value moves.
#include "rules/valueDependentImages.hpp"

#include <string>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "rules/ThresholdRow.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

// Polls the value of one type and swaps an image's sprite by threshold rows. start launches a task
// that calls refresh; refresh gets the script from scriptOrError, compares its value with
// oldValueForIcon and lets ThresholdRow pick the row. scriptOrError is static, so other components
// bound to a value type share its lookup and error.
void valueDependentImages::describe(platform::TypeBuilder<valueDependentImages>& t) {
    t.field("targetImage", &valueDependentImages::targetImage)
        .field("modifier", &valueDependentImages::modifier)
        .field("valueDependingIcons", &valueDependentImages::valueDependingIcons)
        .field("value", &valueDependentImages::value)
        .field("oldValueForIcon", &valueDependentImages::oldValueForIcon);
}

ValueScript* valueDependentImages::scriptOrError(valueDefinitions::values type) {
    valueManager* registry = valueManager::instance();
    // A null result covers two cases, no manager in place or no live script of the type, and both
    // end in the same error.
    ValueScript* script = registry ? registry->getFirstFittingValue(type) : nullptr;
    if (!script)
        log::error("The value '" + std::string(valueDefinitions::nameOf(type)) +
                   "' couldn't be found int the manager.");
    return script;
}

void valueDependentImages::start() {
    startTask(everySecond());
}

platform::Task valueDependentImages::everySecond() {
    co_await platform::nextFrame();
    while (true) {
        refresh();
        co_await platform::seconds(1.0f);
    }
}

void valueDependentImages::refresh() {
    ValueScript* script = scriptOrError(modifier);
    if (!script) return;
    value = script->value;
    if (value != oldValueForIcon) {
        const auto* row = ThresholdRow::applicable(valueDependingIcons, value);
        if (platform::Image* image = targetImage.get(); image && row) image->setSprite(row->icon);
    }
    // Stored even when no row applied or the image is gone, so the rows are not searched again
    // until the value moves.
    oldValueForIcon = value;
}

} // namespace holdout
