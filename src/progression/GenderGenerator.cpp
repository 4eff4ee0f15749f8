// Gender word and picture from the gender value: the index rule, the picture hidden until a
// gender is shown, and the terms.
#include "progression/GenderGenerator.hpp"

#include "platform/math/Math.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/World.hpp"
#include "records/TranslationManager.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

// Shows the word and picture that belong to the current gender value. On start the outputs are
// blanked, and one frame later the value is looked up and drawn through actualizeUI, which can
// also be bound to redraw later. The text and sprite getters both go through chosen, so word and
// picture always come from the same list entry. Without a value or with an empty list they return
// empty results.
void GenderGenerator::gendStringList::describe(platform::Fields<gendStringList>& f) {
    f.field("gender", &gendStringList::gender).field("picto", &gendStringList::picto);
}

GenderGenerator* GenderGenerator::instance() {
    return platform::World::currentInstance<GenderGenerator>();
}

void GenderGenerator::describe(platform::TypeBuilder<GenderGenerator>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("valueType", &GenderGenerator::valueType)
        .field("vs", &GenderGenerator::vs)
        .field("genders", &GenderGenerator::genders)
        .field("outText", &GenderGenerator::outText)
        .field("outImg", &GenderGenerator::outImg)
        .field("originalSpriteColor", &GenderGenerator::originalSpriteColor)
        .field("colorCopied", &GenderGenerator::colorCopied);
    t.op("actualizeUI", &GenderGenerator::actualizeUI);
}

void GenderGenerator::awake() {
    world()->setInstance(this);
}

void GenderGenerator::start() {
    clearUI();
    startTask(frameDelay());
    TranslatableContent::start();
}

void GenderGenerator::clearUI() {
    if (platform::Text* text = outText.get()) text->text.clear();
    if (platform::Image* img = outImg.get()) {
        // The colour is taken only once, before the picture is made transparent; copying it again
        // after that would store the transparent colour as the original.
        if (!colorCopied) {
            originalSpriteColor = img->color;
            colorCopied = true;
        }
        img->color = platform::Color{0, 0, 0, 0};
    }
}

platform::Task GenderGenerator::frameDelay() {
    co_await platform::nextFrame();
    const valueManager* values = valueManager::instance();
    // Replaces whatever the field held. With no manager it becomes empty, and actualizeUI then
    // leaves the outputs blank.
    vs.reset(values ? values->getFirstFittingValue(valueType) : nullptr);
    actualizeUI();
}

void GenderGenerator::actualizeUI() {
    if (!vs) return;
    if (platform::Text* text = outText.get()) text->text = getGenderText();
    if (platform::Image* img = outImg.get()) {
        // Undoes the transparency from clearUI, but only if a colour was really stored.
        if (colorCopied) img->color = originalSpriteColor;
        img->sprite = getGenderSprite();
    }
}

// The gender number rounded half to even, limited to the list at both ends.
const GenderGenerator::gendStringList* GenderGenerator::chosen() const {
    const ValueScript* script = vs.get();
    if (!script || genders.empty()) return nullptr;
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
    float index = platform::math::roundHalfEven(script->value);
    const float last = static_cast<float>(genders.size() - 1);
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with the
    // negative numbers.
    if (!(index >= 0)) index = 0;
    // Limited while still a float, before the cast to an index: with two entries, a value of 3
    // picks entry 1.
    return &genders[static_cast<std::size_t>(index < last ? index : last)];
}

std::string GenderGenerator::getGenderText() const {
    const gendStringList* entry = chosen();
    return entry ? TranslationManager::translateIfAvail(entry->gender) : std::string();
}

platform::Sprite GenderGenerator::getGenderSprite() const {
    const gendStringList* entry = chosen();
    return entry ? entry->picto : platform::Sprite{};
}

std::vector<std::string> GenderGenerator::getTranslatableTerms() const {
    std::vector<std::string> terms;
    // The words go out untranslated, in list order, with repeats kept.
    for (const auto& entry : genders)
        terms.push_back(entry.gender);
    return terms;
}

} // namespace holdout
