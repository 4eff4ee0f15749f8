// The tutorial hint of the first reign: its animator is told whether this is the tutorial
// ("isTutorial") or not ("noTutorial"), and the hint gives way ("gotoBlendTree") as soon as
// the player touches the table. A player with a game played or a tutorial step taken never sees
// it. Reads "gamesPlayed" and "tutorialSteps" a frame after start. Builds on SecurePlayerPrefs,
// the animator of its own object and the primary pointer.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Animator;
}

class TutorialAnimation final : public platform::Component {
public:
    // --- designer fields, in declaration order
    int numTutorialStep = 0;
    platform::Handle<platform::Animator> animator; // taken from its own object at start
    bool stopChecking = false;
    float varGamesPlayed = 0;
    float varTutorialSteps = 0;

    static void describe(platform::TypeBuilder<TutorialAnimation>& t);

    // --- lifecycle
    void start() override;
    void update() override;

    // --- bindable operations (called when the hint's animation reaches its decision points)
    void CheckIfTutorial();
    void GotoBlendTree();

private:
    platform::Task readValuesNextFrame();
    void trigger(const char* name);
};

} // namespace holdout
