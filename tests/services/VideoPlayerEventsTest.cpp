// The video player's six notifications reaching their designer lists in a scene: each list runs
// for its own notification only, an error is logged with its fixed text, shown in the error
// widget when there is one and runs the error list once, and a component without a player on its
// object says so instead of failing later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/world/Probe.hpp"
#include "../support/GameWorld.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/VideoPlayer.hpp"
#include "services/VideoPlayerEvents.hpp"

using namespace holdout;

namespace {

std::string list(const char* label) {
    return std::string(R"({"mEvent": [{"call": "/Rec#Probe.record", "arg": ")") + label + "\"}]}";
}

// A recorder object and the intro: a player of `url`, its events bound to the recorder, and an
// error text when `errorWidget`.
platform::GameObject* buildIntro(test::GameWorld& g, const std::string& url, bool errorWidget) {
    test::Probe::journal().clear();
    g.build(R"({"name": "Rec", "components": [{"type": "Probe", "label": "rec"}]})");
    std::string events = R"({"OnClockResyncOccured": )" + list("resync") +
                         R"(, "OnErrorReceived": )" + list("error") + R"(, "OnEndReached": )" +
                         list("end") + R"(, "OnPrepareCompleted": )" + list("prepared") +
                         R"(, "OnSeekCompleted": )" + list("seek") + R"(, "OnStarted": )" +
                         list("started") + "}";
    return g.build(R"({"name": "Intro", "components": [
        {"type": "VideoPlayer", "clip": ")" +
                   url + R"("},
        {"type": "VideoPlayerEvents", "events": )" +
                   events + (errorWidget ? R"(, "ErrorMessage": "/Intro/Error#Text")" : "") + R"(}],
        "children": [{"name": "Error", "components": [{"type": "Text", "text": "-"}]}]})");
}

std::vector<std::string> recorded(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : test::Probe::journal())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

} // namespace

TEST(VideoPlayerEvents, EachNotificationRunsItsOwnList) {
    test::GameWorld g;
    platform::GameObject* intro = buildIntro(g, "video/clip.mp4", true);
    ASSERT_NE(intro, nullptr);
    auto* events = intro->getComponent<VideoPlayerEvents>();
    auto* player = intro->getComponent<platform::VideoPlayer>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->videoPlayer.get(), player) << "found on its own object when it wakes";
    g.frames(1, 0.125f);
    EXPECT_EQ(recorded("rec:"), (std::vector<std::string>{"rec:prepared", "rec:started"}));
    g.frames(1, 0.5f); // a stall
    player->setTime(0.25f);
    g.frames(6, 0.125f); // to the end
    g.frames(3, 0.125f);
    EXPECT_EQ(recorded("rec:"), (std::vector<std::string>{"rec:prepared", "rec:started",
                                                          "rec:resync", "rec:seek", "rec:end"}));
    EXPECT_EQ(intro->find("Error")->getComponent<platform::Text>()->text, "-");
    EXPECT_EQ(g.log().count(platform::LogLevel::error), 0u);
}

TEST(VideoPlayerEvents, AnErrorIsLoggedShownAndRunsTheErrorListOnce) {
    for (bool widget : {true, false}) {
        test::GameWorld g;
        platform::GameObject* intro = buildIntro(g, "video/truncated.mp4", widget);
        ASSERT_NE(intro, nullptr);
        g.frames(5, 0.125f);
        const std::string message =
            "video/truncated.mp4 is truncated: its 'mdat' box ends past the end of the file";
        EXPECT_EQ(g.log().countOf("VideoPlayer error: " + message), 1u) << widget;
        EXPECT_EQ(g.log().count(platform::LogLevel::error), 2u) << "the content error at load, and this one";
        EXPECT_EQ(recorded("rec:"), std::vector<std::string>{"rec:error"});
        EXPECT_EQ(intro->find("Error")->getComponent<platform::Text>()->text,
                  widget ? message : "-");
    }
}

TEST(VideoPlayerEvents, WithoutAPlayerOnItsObjectItSaysSo) {
    test::GameWorld g;
    platform::GameObject* go =
        g.build(R"({"name": "Lonely", "components": [{"type": "VideoPlayerEvents"}]})");
    ASSERT_NE(go, nullptr);
    g.frames(2);
    EXPECT_EQ(g.log().countOf("VideoPlayerEvents on '/Lonely' finds no VideoPlayer on its object"),
              1u);
}
