// The walk over the character statuses. A step below 1 would never leave its start: it is told
// and the walk goes one character at a time instead.
#include "progression/SetStoryChoices.hpp"

#include <cmath>
#include <string>

#include "platform/log/Log.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Walks two ranges of character numbers on awake and stores the first match of each. The first
// choice has to be made before the second, whose walk skips the number held in storyChoice1. When
// a walk finds nothing, its caller returns early and the previously stored choice stays in place.
void SetStoryChoices::describe(platform::TypeBuilder<SetStoryChoices>& t) {
    t.field("choice1CharacterToStart", &SetStoryChoices::choice1CharacterToStart)
        .field("choice1CharacterLimit", &SetStoryChoices::choice1CharacterLimit)
        .field("choice1ToProgress", &SetStoryChoices::choice1ToProgress)
        .field("choice2CharacterToStart", &SetStoryChoices::choice2CharacterToStart)
        .field("choice2CharacterLimit", &SetStoryChoices::choice2CharacterLimit)
        .field("choice2ToProgress", &SetStoryChoices::choice2ToProgress)
        .field("storyChoice1", &SetStoryChoices::storyChoice1);
}

void SetStoryChoices::awake() {
    chooseFirst();
    chooseSecond();
}

int SetStoryChoices::firstQualifying(int start, int limit, int step, int skip) const {
    if (step < 1) {
        log::warning("SetStoryChoices: '" + gameObject()->path() + "' steps by " +
                     std::to_string(step) + "; the characters are walked one by one.");
        step = 1;
    }
    // The limit is included: start 2, limit 10 and step 3 try 2, 5 and 8. A start above the limit
    // gives 0 at once.
    for (int n = start; n <= limit; n += step) {
        if (n == skip) continue;
        // The stored float is floored before the comparison, so 2.9 counts as status 2 and 1.9
        // does not qualify.
        const int status = static_cast<int>(
            std::floor(SecurePlayerPrefs::GetFloat("character" + std::to_string(n))));
        if (status == 2 || status == 3) return n;
    }
    return 0;
}

void SetStoryChoices::chooseFirst() {
    const int n =
        firstQualifying(choice1CharacterToStart, choice1CharacterLimit, choice1ToProgress, 0);
    // Zero means no match, so storyChoice1 also keeps its value, and chooseSecond then skips that
    // older number.
    if (n == 0) return;
    storyChoice1 = n;
    SecurePlayerPrefs::SetInt("storyChoice1", n);
    log::info("=====STORY CHOICE 1 = " + std::to_string(n));
}

void SetStoryChoices::chooseSecond() {
    const int n = firstQualifying(choice2CharacterToStart, choice2CharacterLimit, choice2ToProgress,
                                  storyChoice1);
    if (n == 0) return;
    SecurePlayerPrefs::SetInt("storyChoice2", n);
    log::info("=====STORY CHOICE 2 = " + std::to_string(n));
}

} // namespace holdout
