// The text's refresh, through the placeholder filler: a row may show the value itself
// ("{soldiers} guards on the wall").
#include "rules/valueDependentTexts.hpp"

#include "platform/data/FieldCodec.hpp"
#include "records/TextReplacement.hpp"
#include "rules/ThresholdRow.hpp"
#include "rules/valueDependentImages.hpp"

namespace holdout {

// Keeps a text in step with a value. The task begun by start calls refresh, which gets the script
// through valueDependentImages::scriptOrError, compares its value with oldValueForText and, on a
// change, has TextReplacement build the string from the row's text.
void valueDependentTexts::describe(platform::TypeBuilder<valueDependentTexts>& t) {
    t.field("textTarget", &valueDependentTexts::textTarget)
        .field("modifier", &valueDependentTexts::modifier)
        .field("valueDependingTexts", &valueDependentTexts::valueDependingTexts)
        .field("value", &valueDependentTexts::value)
        .field("oldValueForText", &valueDependentTexts::oldValueForText);
}

void valueDependentTexts::start() {
    startTask(everySecond());
}

platform::Task valueDependentTexts::everySecond() {
    co_await platform::nextFrame();
    while (true) {
        refresh();
        co_await platform::seconds(1.0f);
    }
}

void valueDependentTexts::refresh() {
    ValueScript* script = valueDependentImages::scriptOrError(modifier);
    if (!script) return;
    value = script->value;
    // Placeholders are filled only on this branch, so one that stands for another value keeps its
    // old content until this value changes.
    if (value != oldValueForText) {
        const auto* row = ThresholdRow::applicable(valueDependingTexts, value);
        textTarget.text(row ? TextReplacement::TranslateAndReplace(row->text) : std::string());
    }
    oldValueForText = value;
}

} // namespace holdout
