// Animator: parameters by name and type, triggers until consumed, designer initial values, and
// the parameters showing in the declared fields (what inspections print).
#include "platform/anim/Animator.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/GameWorld.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

using namespace holdout::platform;
using holdout::test::GameWorld;

TEST(Animator, ParametersKeepTheirTypeAndMissingOnesReadAsZero) {
    Animator a;
    a.setFloat("CardPos", 0.5f);
    a.setInteger("Stage", 3);
    a.setBool("Open", true);
    EXPECT_FLOAT_EQ(a.getFloat("CardPos"), 0.5f);
    EXPECT_EQ(a.getInteger("Stage"), 3);
    EXPECT_TRUE(a.getBool("Open"));

    // Reading a name that was never set gives zero and adds no entry, as the count of three at the
    // end confirms.
    EXPECT_EQ(a.getFloat("Missing"), 0.0f);
    EXPECT_EQ(a.getInteger("CardPos"), 0) << "a float parameter is not read as an integer";
    // Stage holds the integer 3, yet it reads as false: a getter of another type gives its zero
    // value and does not convert.
    EXPECT_FALSE(a.getBool("Stage"));

    a.setFloat("CardPos", -2.0f); // updates in place, no second entry
    // Open was a bool until here. The setter changes type and value in the same entry, so getBool
    // no longer sees it and the list stays at CardPos, Stage and Open.
    a.setInteger("Open", 7);      // the last setter gives the type
    EXPECT_FLOAT_EQ(a.getFloat("CardPos"), -2.0f);
    EXPECT_EQ(a.getInteger("Open"), 7);
    EXPECT_FALSE(a.getBool("Open"));
    EXPECT_EQ(a.parameters.size(), 3u);
}

TEST(Animator, TriggersStaySetUntilConsumedOrReset) {
    Animator a;
    EXPECT_FALSE(a.consumeTrigger("Show"));
    a.setTrigger("Show");
    // Setting a trigger that is already set does not queue a second one, so the single consumption
    // below clears it.
    a.setTrigger("Show");
    EXPECT_TRUE(a.isTriggerSet("Show"));
    EXPECT_TRUE(a.consumeTrigger("Show"));
    EXPECT_FALSE(a.isTriggerSet("Show"));
    EXPECT_FALSE(a.consumeTrigger("Show")) << "one consumption per setting";

    a.setTrigger("Hide");
    a.resetTrigger("Hide");
    EXPECT_FALSE(a.consumeTrigger("Hide"));
    a.setBool("Flag", true);
    EXPECT_FALSE(a.isTriggerSet("Flag")) << "a bool is not a trigger";
}

TEST(Animator, DesignerValuesLoadAndParametersShowInTheFields) {
    GameWorld w;
    // The parameter type may be written as a name or as its number: Stage uses 1, which loads as
    // an integer parameter.
    GameObject* go = w.build(R"({"name": "Card", "components": [{"type": "Animator", "controller": "CardSwing",
        "parameters": [{"name": "CardPos", "type": "Float", "value": 0.25},
                       {"name": "Stage", "type": 1, "value": 2},
                       {"name": "Flipped", "type": "Bool", "value": true}]}]})");
    ASSERT_NE(go, nullptr);
    auto* a = go->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller, "CardSwing");
    EXPECT_FLOAT_EQ(a->getFloat("CardPos"), 0.25f);
    EXPECT_EQ(a->getInteger("Stage"), 2);
    EXPECT_TRUE(a->getBool("Flipped"));
    // The test project has no animation sets: the one error is the missing set.
    EXPECT_EQ(w.log().count(LogLevel::error), 1u);

    a->setFloat("CardPosY", -1.5f);
    a->setTrigger("Out");
    Json fields = a->type()->write(*a);
    EXPECT_EQ(fields["controller"], "CardSwing");
    // Three parameters came from the JSON and the two setters appended theirs, so CardPosY is at
    // index 3 and Out at index 4.
    ASSERT_EQ(fields["parameters"].size(), 5u);
    // Types are written back as numbers even when the designer gave names. The value -1.5 has an
    // exact float form, so comparing it with a JSON double is reliable.
    EXPECT_EQ(fields["parameters"][3], (Json{{"name", "CardPosY"}, {"type", 0}, {"value", -1.5}}));
    EXPECT_EQ(fields["parameters"][4], (Json{{"name", "Out"}, {"type", 3}, {"value", true}}));
}

// --- poses from an animation set -------------------------------------------------------------

namespace {

// Builds a card at (10, 20) with a child Label. The controller name is pasted into the JSON text
// unescaped, so it must not contain quotes or backslashes. Neither object is given a CanvasGroup,
// which lets the tests see whether the animator adds one.
GameObject* posed(GameWorld& g, const std::string& controller = "pose") {
    return g.build(R"({"name": "Card", "components": [
        {"type": "RectTransform", "anchoredPosition": [10, 20]}, {"type": "Animator", "controller": ")" +
                   controller + R"("}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
}

// Dereferences the CanvasGroup without a null check, so call it just for objects that the loaded
// set fades.
float alphaOf(GameObject* o) { return o->getComponent<CanvasGroup>()->alpha; }

} // namespace

TEST(AnimatorPose, ParameterTracksMoveTurnAndFadeOverTheDesignedPose) {
    GameWorld g(HOLDOUT_TEST_FIXTURES "/anim");
    GameObject* card = posed(g);
    GameObject* label = card->find("Label");
    auto* anim = card->getComponent<Animator>();
    auto* rt = card->getComponent<RectTransform>();
    EXPECT_FLOAT_EQ(alphaOf(card), 0.0f) << "the start clip's first pose shows before the first frame";
    EXPECT_FLOAT_EQ(alphaOf(label), 0.0f);

    anim->setFloat("CardPos", 5);
    anim->setFloat("CardPosY", 1);
    // Setters store the value, and the pose follows when a frame runs, so each change is followed
    // by a frame before it is checked.
    g.frames(1);
    // Track values are offsets from the designed position: 10 + 500 across, and below 20 + 50
    // upwards.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 510);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 70);
    EXPECT_FLOAT_EQ(card->transform.rotation.z, -15);
    EXPECT_FLOAT_EQ(alphaOf(label), 1.0f);
    anim->setFloat("CardPos", -40); // beyond the keys the curve holds its end
    anim->setFloat("CardPosY", 0);
    g.frames(1);
    // The held end is an offset of -1000, so 10 - 1000 = -990. Carrying on at the earlier 100 per
    // unit would have given -3990.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -990);
    // Back at the designed 20, not 70: each frame starts from the designed pose, so offsets do not
    // pile up over frames.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 20);
    EXPECT_FLOAT_EQ(alphaOf(label), 0.0f);
}

TEST(AnimatorPose, ParameterTracksFollowBoolAndIntegerParametersAsNumbers) {
    GameWorld g(HOLDOUT_TEST_FIXTURES "/anim");
    GameObject* card = posed(g, "marks");
    GameObject* label = card->find("Label");
    auto* anim = card->getComponent<Animator>();
    g.frames(1);
    EXPECT_FLOAT_EQ(alphaOf(label), 0.0f) << "a bool never set reads as 0";
    EXPECT_FLOAT_EQ(card->transform.scale.x, 1.0f);
    anim->setBool("low", true);
    anim->setInteger("level", 5);
    anim->setFloat("CardPos", 0.5f);
    g.frames(1);
    EXPECT_FLOAT_EQ(alphaOf(label), 1.0f);
    EXPECT_FLOAT_EQ(card->transform.scale.x, 2.0f);
    EXPECT_FLOAT_EQ(card->getComponent<RectTransform>()->anchoredPosition.x, 60);
    anim->setBool("low", false);
    // This turns the integer level into a trigger. Its scale track then falls back to 1, the same
    // as before level was ever set, and not to a scale of 0.
    anim->setTrigger("level"); // a trigger under a track's name is not a number: neutral
    g.frames(1);
    EXPECT_FLOAT_EQ(alphaOf(label), 0.0f);
    EXPECT_FLOAT_EQ(card->transform.scale.x, 1.0f);
}

TEST(AnimatorPose, TriggersStartTheirClipWhichHoldsItsEndPose) {
    GameWorld g(HOLDOUT_TEST_FIXTURES "/anim");
    GameObject* card = posed(g);
    auto* anim = card->getComponent<Animator>();
    // 30 frames of 1/60 s make the 0.5 s that the start clip needs to reach full alpha.
    g.frames(30, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(alphaOf(card), 1.0f) << "the start clip ran its half second";
    anim->setTrigger("pop");
    anim->setTrigger("elsewhere");
    // CardPos is set together with the trigger so that a parameter track and the pop clip both
    // fade Label in the same frame.
    anim->setFloat("CardPos", 1);
    // A single frame takes the trigger, makes pop the active clip and poses the card from it.
    g.frames(1, 0.5f);
    EXPECT_EQ(anim->activeClip()->name, "pop");
    EXPECT_FALSE(anim->isTriggerSet("pop"));
    EXPECT_TRUE(anim->isTriggerSet("elsewhere")) << "a trigger without a clip is left for others";
    EXPECT_FLOAT_EQ(card->transform.scale.x, 2.0f);
    EXPECT_FLOAT_EQ(alphaOf(card->find("Label")), 0.5f) << "clip and parameter factors multiply";
    // Another 1.5 s passes with no new trigger, and the card keeps the scale pop left it with
    // instead of returning to 1.
    g.frames(3, 0.5f);
    EXPECT_FLOAT_EQ(card->transform.scale.y, 1.5f);
    EXPECT_FLOAT_EQ(alphaOf(card), 1.0f) << "the start clip's pose ended when another began";
}

TEST(AnimatorPose, BrokenOrMissingSetsAreReportedOnceAndLeaveThePoseAlone) {
    GameWorld g(HOLDOUT_TEST_FIXTURES "/anim");
    GameObject* a = posed(g, "broken");
    // A second card with the same broken set: the message must come once for the set, not once for
    // each animator using it.
    posed(g, "broken");
    GameObject* c = posed(g, "nowhere");
    // Gives the position track something to act on. If the broken set were partly applied, x could
    // move away from its designed 10.
    a->getComponent<Animator>()->setFloat("CardPos", 3);
    // Two frames, so that a report repeated on every frame would raise the counts below above 1.
    g.frames(2);
    // Counts the entries containing the text instead of asking whether one exists, since a
    // repeated message is the failure to catch here.
    auto logged = [&](std::string_view part) {
        return std::count_if(g.log().entries().begin(), g.log().entries().end(),
                             [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
    };
    EXPECT_EQ(logged("assets/animations/broken.json: /parameterTracks/0/property: expected a "
                     "AnimatorController.Property name or number, got \"wobble\""),
              1);
    EXPECT_EQ(logged("animation set 'nowhere': "), 1);
    EXPECT_FLOAT_EQ(a->getComponent<RectTransform>()->anchoredPosition.x, 10);
    // With no set loaded nothing fades, so the animator must not have added a CanvasGroup to the
    // card.
    EXPECT_EQ(c->getComponent<CanvasGroup>(), nullptr);
}
