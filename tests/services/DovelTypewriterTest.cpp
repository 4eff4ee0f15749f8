// The typewriter: the pace of typing after the start delay, the events of each step and of the
// end, finishing and restarting by call, texts stored while and after typing, empty texts and
// characters of more than one byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameWorld.hpp"
#include "platform/ui/Text.hpp"
#include "services/DovelTypewriter.hpp"

using namespace holdout;
using holdout::test::GameWorld;
using holdout::test::Probe;

namespace {

// A character takes 1/25 second, which is four of these frames, so no frame has to reveal two
// characters and every step can be seen.
constexpr float frame = 0.01f;

// A typewriter writing into /T#Text; its steps and its end are journalled as t:step, t:end.
struct Typing {
    GameWorld g;
    DovelTypewriter* tw = nullptr;
    platform::Text* target = nullptr;

    // The text is pasted into the JSON as it is, so it must hold no quotes or backslashes of its
    // own.
    explicit Typing(const std::string& text, float startDelay = 1) {
        auto* o = g.build(
            R"({"name": "T", "components": [{"type": "Probe", "label": "t"}, {"type": "Text"},
            {"type": "DovelTypewriter", "text": ")" +
            text + R"(", "startDelay": )" + std::to_string(startDelay) +
            R"(, "targetText": {"textField": "/T#Text"},
             "OnTypeCharacter": [{"call": "/T#Probe.record", "arg": "step"}],
             "OnTypeFinished": [{"call": "/T#Probe.record", "arg": "end"}]}]})");
        tw = o->getComponent<DovelTypewriter>();
        target = o->getComponent<platform::Text>();
        // The journal outlives each world, so entries of earlier tests would otherwise be counted
        // here.
        Probe::journal().clear();
    }
    static int count(const std::string& entry) {
        return static_cast<int>(
            std::count(Probe::journal().begin(), Probe::journal().end(), entry));
    }
    // Runs frames until `done` holds (at most `limit` seconds); the game time then.
    template <class F> float until(F done, float limit = 10) {
        // The limit is compared with the world's clock, not with the time since this call.
        // Reaching it ends the loop without an error, so the caller's next check has to catch a
        // condition that never held.
        while (!done() && g.world->time().time() < limit)
            g.frames(1, frame);
        return g.world->time().time();
    }
};

const std::string forty = "The gate creaks. Someone is out there...";

} // namespace

TEST(DovelTypewriter, TypesAtItsPaceAfterTheDelayAndEndsOnce) {
    ASSERT_EQ(forty.size(), 40u);
    Typing t(forty);
    // The typewriter is itself a Text, so looking up a Text on this object could have returned it;
    // the checks on target would then read the full text from the start.
    EXPECT_NE(t.target, static_cast<platform::Text*>(t.tw)) << "the target is the plain Text";
    float firstStep = t.until([&] { return !t.target->text.empty(); });
    EXPECT_EQ(t.target->text, "T") << "the first step shows one character";
    EXPECT_NEAR(firstStep, 1.0f + 1.0f / 25, 3 * frame) << "one character's time after the delay";
    float end = t.until([&] { return t.tw->finished(); });
    // 40 characters at 25 a second take 1.6 seconds, counted from the end of the delay.
    EXPECT_NEAR(end - 1.0f, 1.6f, 3 * frame);
    EXPECT_EQ(t.target->text, forty);
    // Half a second more, to catch an end event that repeats.
    t.g.frames(50, frame);
    EXPECT_EQ(Typing::count("t:end"), 1);
    EXPECT_EQ(Typing::count("t:step"), 40) << "a step per character at this frame rate";
    EXPECT_EQ(t.tw->text, forty) << "the full text stays in the typewriter";
}

TEST(DovelTypewriter, FinishShowsTheWholeTextOnceAndTypingStops) {
    Typing t(forty);
    t.until([&] { return t.target->text.size() >= 5; });
    t.tw->FinishTypewriting();
    EXPECT_EQ(t.target->text, forty);
    EXPECT_EQ(Typing::count("t:end"), 1);
    int steps = Typing::count("t:step");
    t.tw->FinishTypewriting();
    // The 3 seconds would be ample for the remaining 35 or so characters, which need about 1.4, so
    // a task still running would show up in the step count.
    t.g.frames(300, frame);
    EXPECT_EQ(Typing::count("t:end"), 1) << "finishing again does nothing";
    EXPECT_EQ(Typing::count("t:step"), steps) << "the task types no more";
    EXPECT_EQ(t.target->text, forty);
}

TEST(DovelTypewriter, TextsStoredWhileAndAfterTypingAndRestart) {
    Typing t("abcdefghij", 0.1f);
    t.until([&] { return t.target->text.size() >= 3; });
    t.tw->text = "ABCDEFGHIJKLMNOPQRST"; // storing does not restart: typing goes on from here
    std::size_t at = t.target->text.size();
    t.g.frames(1, frame);
    t.until([&] { return t.target->text.size() > at; });
    // What is shown must be the beginning of the new text at the current length: the position is
    // kept and the characters before it are replaced too.
    EXPECT_EQ(t.target->text, std::string("ABCDEFGHIJKLMNOPQRST").substr(0, t.target->text.size()));
    EXPECT_GT(t.target->text.size(), 3u);
    t.until([&] { return t.tw->finished(); });
    EXPECT_EQ(t.target->text, "ABCDEFGHIJKLMNOPQRST");

    t.tw->text = "new";
    t.g.frames(100, frame);
    EXPECT_EQ(t.target->text, "ABCDEFGHIJKLMNOPQRST") << "a text stored after the end waits";
    t.tw->RestartTypewriting();
    EXPECT_EQ(t.target->text, "") << "restarting empties the target";
    float from = t.g.world->time().time();
    float shown = t.until([&] { return !t.target->text.empty(); });
    EXPECT_EQ(t.target->text, "n");
    // The start delay of 0.1 plus one character's 0.04 would come to 0.14, so staying under 0.1
    // proves the delay was left out.
    EXPECT_LT(shown - from, 0.1f) << "no new start delay";
    t.until([&] { return t.tw->finished(); });
    EXPECT_EQ(t.target->text, "new");
    // One end for each typing: the first text, changed on the way, and the restarted one.
    EXPECT_EQ(Typing::count("t:end"), 2);
}

TEST(DovelTypewriter, AnEmptyTextEndsAtTheFirstCountedStep) {
    Typing t("", 0.5f);
    float end = t.until([&] { return Typing::count("t:end") > 0; });
    // No character is due, yet the end waits for the delay and one character's time: 0.5 + 0.04
    // seconds.
    EXPECT_NEAR(end, 0.5f + 1.0f / 25, 3 * frame);
    t.g.frames(100, frame);
    EXPECT_EQ(Typing::count("t:step"), 1);
    EXPECT_EQ(Typing::count("t:end"), 1);
    EXPECT_EQ(t.target->text, "");
}

TEST(DovelTypewriter, CutsBetweenCharactersNotBytes) {
    Typing t("Zo\u00eb \u2014 ok", 0.1f); // "Zoë — ok": ë and the dash take two and three bytes
    std::vector<std::string> shown;
    // The condition also collects each new text. It is evaluated before every frame and once more
    // at the end, so both the empty start and the complete text are recorded.
    t.until([&] {
        if (shown.empty() || shown.back() != t.target->text) shown.push_back(t.target->text);
        return t.tw->finished();
    });
    // Eight characters give nine states with the empty one. A cut inside ë or the dash would
    // appear here as an extra, broken entry.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "Z", "Zo", "Zo\u00eb", "Zo\u00eb ",
                                               "Zo\u00eb \u2014", "Zo\u00eb \u2014 ",
                                               "Zo\u00eb \u2014 o", "Zo\u00eb \u2014 ok"}));
}
