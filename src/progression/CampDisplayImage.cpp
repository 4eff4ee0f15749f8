// The camp stage from the three milestone statuses; the help line is shown once the first
// milestone is done. Its descriptions are terms, shown translated with their placeholders filled.
#include "progression/CampDisplayImage.hpp"

#include "platform/data/FieldCodec.hpp"

#include <cmath>

#include "platform/anim/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "records/TextReplacement.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Picks a camp picture and a help line from three stored milestone statuses. Enabling the
// component reads the statuses into its fields and sets the picture; ShowHelpText later works from
// those same fields without reading the store again. Both use campStage as the index into their
// lists, so picture and text agree while the fields stay unchanged.
void CampDisplayImage::describe(platform::TypeBuilder<CampDisplayImage>& t) {
    using C = CampDisplayImage;
    t.field("Camp0Sprite", &C::Camp0Sprite)
        .field("Camp1Sprite", &C::Camp1Sprite)
        .field("Camp2Sprite", &C::Camp2Sprite)
        .field("Camp3Sprite", &C::Camp3Sprite)
        .field("Camp4Sprite", &C::Camp4Sprite)
        .field("Camp5Sprite", &C::Camp5Sprite)
        .field("Camp6Sprite", &C::Camp6Sprite)
        .field("Camp7Sprite", &C::Camp7Sprite)
        .field("Camp8Sprite", &C::Camp8Sprite)
        .field("CampImage", &C::CampImage)
        .field("helpText", &C::helpText)
        .field("Camp0Desc", &C::Camp0Desc)
        .field("Camp1Desc", &C::Camp1Desc)
        .field("Camp2Desc", &C::Camp2Desc)
        .field("Camp3Desc", &C::Camp3Desc)
        .field("Camp4Desc", &C::Camp4Desc)
        .field("Camp5Desc", &C::Camp5Desc)
        .field("Camp6Desc", &C::Camp6Desc)
        .field("Camp7Desc", &C::Camp7Desc)
        .field("Camp8Desc", &C::Camp8Desc)
        .field("HelpTextAnimator", &C::HelpTextAnimator)
        .field("map1011Status", &C::map1011Status)
        .field("map1032Status", &C::map1032Status)
        .field("map2072Status", &C::map2072Status);
    t.op("ShowHelpText", &C::ShowHelpText);
}

// Tests the furthest milestone first, so earlier ones need not be complete: statuses 2, 1 and 2
// give stage 3. Comparing floats for equality works here because onEnable rounds them down to
// whole numbers.
int CampDisplayImage::campStage() const {
    if (map2072Status == 2) return 3;
    if (map1032Status == 2) return 2;
    if (map1011Status == 2) return 1;
    return 0;
}

void CampDisplayImage::onEnable() {
    // Drops any fraction, so a stored 2.7 counts as 2 and a 1.9 still as 1.
    map1011Status = std::floor(SecurePlayerPrefs::GetFloat("map1011Status"));
    map1032Status = std::floor(SecurePlayerPrefs::GetFloat("map1032Status"));
    map2072Status = std::floor(SecurePlayerPrefs::GetFloat("map2072Status"));
    // The four entries match campStage's range of 0 to 3; a further stage needs an entry here and
    // in ShowHelpText.
    const platform::Sprite* sprites[4] = {&Camp0Sprite, &Camp1Sprite, &Camp2Sprite, &Camp3Sprite};
    if (platform::Image* image = CampImage.get()) image->setSprite(*sprites[campStage()]);
}

void CampDisplayImage::ShowHelpText() {
    // Leaves both the text and the animator untouched until the first milestone's status is above
    // 1.
    if (map1011Status <= 1) return;
    const std::string* descs[4] = {&Camp0Desc, &Camp1Desc, &Camp2Desc, &Camp3Desc};
    if (platform::Text* text = helpText.get())
        text->setText(TextReplacement::TranslateAndReplace(*descs[campStage()]));
    if (platform::Animator* animator = HelpTextAnimator.get()) animator->setTrigger("Show");
}

} // namespace holdout
