// The selection screen's subtitle by the stored tutorial step.
#include "progression/ChooseLeaderText.hpp"

#include "platform/data/FieldCodec.hpp"

#include <cmath>

#include "platform/ui/Text.hpp"
#include "records/TextReplacement.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Chooses one of two subtitles from the stored tutorial step, once, when the component wakes.
void ChooseLeaderText::describe(platform::TypeBuilder<ChooseLeaderText>& t) {
    t.field("subTextUI", &ChooseLeaderText::subTextUI)
        .field("tutorialSteps", &ChooseLeaderText::tutorialSteps)
        .field("firstTimeSubText", &ChooseLeaderText::firstTimeSubText)
        .field("allOtherSubText", &ChooseLeaderText::allOtherSubText);
}

void ChooseLeaderText::awake() {
    // Replaces the field's designer value with the stored step, rounded down before the comparison
    // with 0: a stored 0.5 still selects the first-time text, while 1 or a negative number selects
    // the other.
    tutorialSteps = static_cast<int>(std::floor(SecurePlayerPrefs::GetFloat("tutorialSteps")));
    if (platform::Text* text = subTextUI.get())
        text->setText(TextReplacement::TranslateAndReplace(tutorialSteps == 0 ? firstTimeSubText
                                                                              : allOtherSubText));
}

} // namespace holdout
