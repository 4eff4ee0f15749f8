// The hint's decisions from the stored counters and the pointer.
#include "progression/TutorialAnimation.hpp"

#include "platform/data/FieldCodec.hpp"

#include <cmath>
#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Condenses two stored counters into the stopChecking flag and sets animator triggers according to
// it. start takes the animator and launches a task that reads the counters on the next frame;
// until then the fields hold their earlier values. update and the two bindable operations then
// decide from those fields.
void TutorialAnimation::describe(platform::TypeBuilder<TutorialAnimation>& t) {
    t.field("numTutorialStep", &TutorialAnimation::numTutorialStep)
        .field("animator", &TutorialAnimation::animator)
        .field("stopChecking", &TutorialAnimation::stopChecking)
        .field("varGamesPlayed", &TutorialAnimation::varGamesPlayed)
        .field("varTutorialSteps", &TutorialAnimation::varTutorialSteps);
    t.op("CheckIfTutorial", &TutorialAnimation::CheckIfTutorial)
        .op("GotoBlendTree", &TutorialAnimation::GotoBlendTree);
}

void TutorialAnimation::start() {
    animator =
        platform::Handle<platform::Animator>(gameObject()->getComponent<platform::Animator>());
    startTask(readValuesNextFrame());
}

platform::Task TutorialAnimation::readValuesNextFrame() {
    co_await platform::nextFrame();
    varGamesPlayed = std::floor(SecurePlayerPrefs::GetFloat("gamesPlayed"));
    log::info("------------GAMES PLAYED = " + platform::NumberFormat::general(varGamesPlayed));
    // This task only raises the flag and does not clear it, so a stopChecking already set in the
    // scene stays set.
    if (varGamesPlayed > 0) stopChecking = true;
    varTutorialSteps = std::floor(SecurePlayerPrefs::GetFloat("tutorialSteps"));
    log::info("------------TUTORIAL STEPS = " + platform::NumberFormat::general(varTutorialSteps));
    if (varTutorialSteps > 0) stopChecking = true;
}

// Without an animator the request is dropped silently.
void TutorialAnimation::trigger(const char* name) {
    if (platform::Animator* a = animator.get()) a->setTrigger(name);
}

void TutorialAnimation::update() {
    // Tests for a held pointer, so the trigger is set again on each frame the hold lasts.
    if (!stopChecking && world()->input().pointerHeld()) trigger("gotoBlendTree");
}

void TutorialAnimation::CheckIfTutorial() {
    // The exact float comparison works because the counters were floored to whole numbers when
    // read.
    if (stopChecking || varGamesPlayed != 0 || varTutorialSteps != numTutorialStep)
        trigger("noTutorial");
    else
        trigger("isTutorial");
}

void TutorialAnimation::GotoBlendTree() {
    // Acts in the opposite case to update: here the flag must be set, there it must be clear.
    if (stopChecking) trigger("gotoBlendTree");
}

} // namespace holdout
