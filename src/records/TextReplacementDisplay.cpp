// A text display. Shown a frame after start-up, when every value and the shown card have
// settled, so placeholders read the scene as it plays.
#include "records/TextReplacementDisplay.hpp"

#include "records/TextReplacement.hpp"

namespace holdout {

void TextReplacementDisplay::describe(platform::TypeBuilder<TextReplacementDisplay>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("textField", &TextReplacementDisplay::textField).field("text", &TextReplacementDisplay::text);
    t.op("actualizeTextOutput", &TextReplacementDisplay::actualizeTextOutput);
}

void TextReplacementDisplay::start() {
    TranslatableContent::start();
    startTask(showAfterAFrame());
}

platform::Task TextReplacementDisplay::showAfterAFrame() {
    co_await platform::nextFrame();
    actualizeTextOutput();
}

void TextReplacementDisplay::actualizeTextOutput() { textField.text(TextReplacement::TranslateAndReplace(text)); }

} // namespace holdout
