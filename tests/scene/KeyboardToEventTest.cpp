// Keys to event lists: each entry's keyDown list in the frame its key goes down and its keyUp
// list in the frame it goes up, entries in order, other keys and held keys calling nothing.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/input/Input.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

TEST(KeyboardToEvent, CallsTheListsOfEachKeyInTheFramesItGoesDownAndUp) {
    GameWorld g;
    Probe::journal().clear();
    g.build(R"({"name": "Keys", "components": [{"type": "Probe", "label": "k"},
        {"type": "KeyboardToEvent", "keyEvents": [
          {"key": "Return", "keyDown": [{"call": "/Keys#Probe.record", "arg": "return down"}],
           "keyUp": [{"call": "/Keys#Probe.record", "arg": "return up"}]},
          {"key": "Space", "keyDown": [{"call": "/Keys#Probe.record", "arg": "space down"}]},
          {"key": "Return", "keyDown": [{"call": "/Keys#Probe.record", "arg": "return again"}]}]}]})");
    g.frames(1);
    auto journal = [] {
        std::vector<std::string> out;
        for (const std::string& e : Probe::journal())
            if (e.find(':') != std::string::npos) out.push_back(e);
        return out;
    };
    platform::Input& input = g.world->input();
    input.keyPress("Return");
    input.keyPress("A");
    g.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"k:return down", "k:return again"}));
    g.frames(3); // held: nothing more
    input.keyRelease("Return");
    input.keyPress("Space");
    g.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"k:return down", "k:return again", "k:return up",
                                                   "k:space down"}));
}
