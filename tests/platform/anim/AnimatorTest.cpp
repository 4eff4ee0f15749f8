// Animator: parameters by name and type, triggers until consumed, designer initial values, and
// the parameters showing in the declared fields (what inspections print).
#include "platform/anim/Animator.hpp"

#include <gtest/gtest.h>

#include "../../support/GameWorld.hpp"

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

    EXPECT_EQ(a.getFloat("Missing"), 0.0f);
    EXPECT_EQ(a.getInteger("CardPos"), 0) << "a float parameter is not read as an integer";
    EXPECT_FALSE(a.getBool("Stage"));

    a.setFloat("CardPos", -2.0f); // updates in place, no second entry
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
    EXPECT_EQ(w.log().count(LogLevel::error), 0u);

    a->setFloat("CardPosY", -1.5f);
    a->setTrigger("Out");
    Json fields = a->type()->write(*a);
    EXPECT_EQ(fields["controller"], "CardSwing");
    ASSERT_EQ(fields["parameters"].size(), 5u);
    EXPECT_EQ(fields["parameters"][3], (Json{{"name", "CardPosY"}, {"type", 0}, {"value", -1.5}}));
    EXPECT_EQ(fields["parameters"][4], (Json{{"name", "Out"}, {"type", 3}, {"value", true}}));
}
