// Which story characters the two story choices of a run follow: the first character of each
// designer range whose stored status is 2 or 3 (met, or met and lost), the second choice never
// the same as the first. Decided when the component wakes, stored under "storyChoice1" and
// "storyChoice2". Builds on SecurePlayerPrefs and the values "character1" to "character20".
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class SetStoryChoices final : public platform::Component {
public:
    // --- designer fields, in declaration order
    int choice1CharacterToStart = 1;
    int choice1CharacterLimit = 10;
    int choice1ToProgress = 1;
    int choice2CharacterToStart = 2;
    int choice2CharacterLimit = 10;
    int choice2ToProgress = 1;
    int storyChoice1 = 0; // the first choice of the current run

    static void describe(platform::TypeBuilder<SetStoryChoices>& t);

    // --- lifecycle
    void awake() override;

    // --- the two choices
    void chooseFirst();
    void chooseSecond();

private:
    // The first character from `start` by `step` up to `limit` that qualifies and is not `skip`;
    // 0 when none does.
    int firstQualifying(int start, int limit, int step, int skip) const;
};

} // namespace holdout
