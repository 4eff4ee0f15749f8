// Name and country texts copied from the scene's name generator, written at once or two
// frames after start-up, when the generator has found its values.
#include "progression/CountryNameDisplay.hpp"

#include "platform/ui/Text.hpp"
#include "progression/CountryNameGenerator.hpp"

namespace holdout {

namespace {
void write(const platform::Handle<platform::Text>& field, const std::string& value) {
    if (platform::Text* text = field.get()) text->text = value;
}
} // namespace

void CountryNameDisplay::describe(platform::TypeBuilder<CountryNameDisplay>& t) {
    t.field("nameText", &CountryNameDisplay::nameText)
        .field("countryText", &CountryNameDisplay::countryText)
        .field("countryNameText", &CountryNameDisplay::countryNameText);
    t.op("showTexts", &CountryNameDisplay::showTexts);
}

void CountryNameDisplay::start() {
    write(nameText, "");
    write(countryText, "");
    write(countryNameText, "");
    startTask(twoFrames());
}

platform::Task CountryNameDisplay::twoFrames() {
    co_await platform::nextFrame();
    co_await platform::nextFrame();
    showTexts();
}

void CountryNameDisplay::showTexts() {
    CountryNameGenerator* names = CountryNameGenerator::instance();
    if (!names) return;
    if (nameText) write(nameText, names->GetNameString());
    if (countryText) write(countryText, names->GetCountryString());
    if (countryNameText) write(countryNameText, names->GetCountryNameString());
}

} // namespace holdout
