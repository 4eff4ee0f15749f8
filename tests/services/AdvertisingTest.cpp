// The rewarded-video bridge over a service whose readiness the test sets: the first start's
// stored switch and silent button, each change of availability told once (with its value
// change), the switch that stops the reactions, the three outcomes of a show; the local service's
// readiness cycle and its house clip (countdown, skip, the clip gone mid-show); the inactive
// ad-network bridge's debug list.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "platform/services/LocalRewardedVideoService.hpp"
#include "platform/ui/Button.hpp"
#include "rules/ValueScript.hpp"
#include "services/AdsChannel.hpp"
#include "services/PlayAdMob.hpp"
#include "services/PlayRewardedAd.hpp"
#include "services/RewardedVideoOverlay.hpp"
#include "services/SecurePlayerPrefs.hpp"

using namespace holdout;
using namespace holdout::test;
using Result = platform::RewardedVideoService::Result;

namespace {

// The test sets ready and result directly and reads back in asked which placements were polled, in
// order.
struct FakeService final : platform::RewardedVideoService {
    bool ready = false;
    Result result = Result::finished;
    std::vector<std::string> asked;
    bool isReady(std::string_view placement) override {
        asked.emplace_back(placement);
        return ready;
    }
    // The outcome is delivered before show returns, so a test can read the resulting events right
    // after showAd without running a frame.
    void show(std::string_view, ResultCallback done) override { done(result); }
};

// A bridge with its button, each event list recording into the probe's journal, and the two
// value changes adding 1 (available) and 10 (not available) to "coins".
struct AdTable {
    GameWorld game;
    // Shared between the channel and the test, so a test can change readiness while the bridge is
    // using the service.
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    PlayRewardedAd* ad = nullptr;
    platform::Button* button = nullptr;

    AdTable() {
        // The service is put in place before the bridge is built, so the bridge never meets a
        // different one.
        game.world->state<AdsChannel>().setService(service);
        Probe::journal().clear();
        // Both random limits are 0, so coins starts at 0 and its final value can be read as a
        // tally: ones count availabilities, tens count unavailabilities.
        game.build(R"({"name": "Values", "components": [{"type": "valueManager"}], "children": [
            {"name": "coins", "components": [{"type": "ValueScript", "valueType": "coins",
              "limits": {"min": 0, "max": 1000, "randomMin": 0, "randomMax": 0}}]}]})");
        platform::GameObject* go = game.build(R"({"name": "Ad", "components": [
            {"type": "Probe", "label": "ad"},
            {"type": "Button"},
            {"type": "PlayRewardedAd", "watchAdButton": "/Ad#Button",
             "onAdAvailable": [{"call": "/Ad#Probe.record", "arg": "available"}],
             "onAdNotAvailable": [{"call": "/Ad#Probe.record", "arg": "notAvailable"}],
             "onAdSuccess": [{"call": "/Ad#Probe.record", "arg": "success"}],
             "onAdFail": [{"call": "/Ad#Probe.record", "arg": "fail"}],
             "valueIfAvailable": {"modifier": "coins", "valueAdd": 1},
             "valueIfNotAvailable": {"modifier": "coins", "valueAdd": 10}}]})");
        ad = go->getComponent<PlayRewardedAd>();
        button = go->getComponent<platform::Button>();
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        // Keeps the entries of this probe only and cuts the three characters "ad:" off, leaving
        // the bare argument of each event.
        for (const std::string& e : Probe::journal())
            if (e.starts_with("ad:")) out.push_back(e.substr(3));
        return out;
    }
    // Runs tenths of a second. Adding 0.5 before the cast rounds to the nearest whole number, so a
    // product that falls just under it loses no frame: 5 seconds give 50 frames.
    void seconds(float s) { game.frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    float coins() { return game.world->find("/Values/coins")->getComponent<ValueScript>()->value; }
};

} // namespace

TEST(RewardedAd, FirstStartStoresTheSwitchKeepsTheButtonOffAndReportsNoAdOneFrameLater) {
    AdTable t;
    // The key must be absent beforehand, or the check after the first frame would not show that
    // the start wrote it.
    EXPECT_FALSE(SecurePlayerPrefs::HasKey("adsEnabled"));
    t.game.frames(1); // start
    EXPECT_TRUE(SecurePlayerPrefs::GetBool("adsEnabled"));
    EXPECT_FALSE(t.button->interactable);
    EXPECT_TRUE(t.events().empty());
    t.game.frames(1);
    EXPECT_EQ(t.events(), std::vector<std::string>{"notAvailable"});
}

TEST(RewardedAd, NeverReadyTellsTheFirstUnavailabilityOnceWithItsValueChange) {
    AdTable t;
    t.seconds(5);
    // The first entry is the start's own report, the second comes from the first poll that finds
    // nothing. Later polls see no change and stay silent.
    EXPECT_EQ(t.events(), (std::vector<std::string>{"notAvailable", "notAvailable"}));
    // Two reports but a single addition of 10: the start's report carries no value change, the
    // poll's does.
    EXPECT_EQ(t.coins(), 10);
    EXPECT_FALSE(t.button->interactable);
    EXPECT_GE(t.service->asked.size(), 4u); // polled every second all the same
    EXPECT_EQ(t.service->asked.front(), "rewardedVideo");
}

TEST(RewardedAd, EachChangeOfAvailabilityIsToldOnce) {
    AdTable t;
    t.service->ready = true;
    // Polls are a second apart, so each three-second stretch holds at least one and the new state
    // is sure to be noticed.
    t.seconds(3);
    EXPECT_TRUE(t.button->interactable);
    t.service->ready = false;
    t.seconds(3);
    EXPECT_FALSE(t.button->interactable);
    t.service->ready = true;
    t.seconds(3);
    EXPECT_EQ(t.events(), (std::vector<std::string>{"notAvailable", "available", "notAvailable", "available"}));
    // The start's report adds nothing, then 1 + 10 + 1 makes 12.
    EXPECT_EQ(t.coins(), 12); // two availabilities, one unavailability
}

TEST(RewardedAd, SwitchedOffThePollChangesNothing) {
    AdTable t;
    // The start runs first because it stores the switch as on when there is none; the test then
    // turns it off over that value.
    t.game.frames(1);
    t.ad->SetEnableAndSave(false);
    EXPECT_FALSE(SecurePlayerPrefs::GetBool("adsEnabled"));
    // The service becomes ready only after the switch is off, so any reaction in the next 4
    // seconds would come from a poll that ignored the switch.
    t.service->ready = true;
    t.seconds(4);
    EXPECT_FALSE(t.button->interactable);
    EXPECT_EQ(t.events(), std::vector<std::string>{"notAvailable"}); // only the start's
    EXPECT_EQ(t.coins(), 0);
}

TEST(RewardedAd, OnlyAWatchedVideoRewardsAndNothingReadyFailsAtOnce) {
    AdTable t;
    // Two frames take the bridge past the start's delayed report; the journal is then cleared so
    // that it holds results of showAd alone.
    t.game.frames(2);
    Probe::journal().clear();
    t.ad->showAd(); // nothing ready
    t.service->ready = true;
    // No frame runs inside the loop, so no poll can slip an "available" between the outcomes. Each
    // pass adds one event.
    for (Result r : {Result::finished, Result::skipped, Result::failed}) {
        t.service->result = r;
        t.ad->showAd();
    }
    // The first "fail" belongs to the call made while nothing was ready; the rest follow the loop:
    // finished rewards, skipped and failed do not.
    EXPECT_EQ(t.events(), (std::vector<std::string>{"fail", "success", "fail", "fail"}));
}

TEST(LocalRewardedVideo, ReadinessFollowsItsCycleAndAShowStartsTheCooldown) {
    double now = 0;
    // The clock is the variable now, so no real time passes. The three settings act as the first
    // wait, the time a video stays ready and the cooldown: 3, then 3 + 10 = 13, then 13 + 5 = 18.
    platform::LocalRewardedVideoService service([&] { return now; }, {3, 10, 5});
    // Moves the clock and then asks. The calls below go forward in time only, as a real clock
    // would.
    auto readyAt = [&](double t) {
        now = t;
        return service.isReady("rewardedVideo");
    };
    EXPECT_FALSE(readyAt(2.9));
    EXPECT_TRUE(readyAt(3));
    EXPECT_TRUE(readyAt(12.9));
    EXPECT_FALSE(readyAt(13)); // expired unseen
    EXPECT_FALSE(readyAt(17.9));
    EXPECT_TRUE(readyAt(18)); // after the cooldown
    std::vector<Result> results;
    // The clock stands at 18 here. The show fails for want of a player but still starts the
    // cooldown, so the next video is ready at 18 + 5 = 23.
    service.show("", [&](Result r) { results.push_back(r); }); // no player: nothing can show it
    EXPECT_EQ(results, std::vector<Result>{Result::failed});
    EXPECT_FALSE(readyAt(22.9));
    EXPECT_TRUE(readyAt(23)); // the cooldown after a show
}

TEST(LocalRewardedVideo, TheHouseClipCountsDownToFinishedOrIsSkipped) {
    GameWorld game;
    platform::GameObject* go = game.build(R"({"name": "Overlay", "components": [
        {"type": "RewardedVideoOverlay", "panel": "/Overlay/Panel", "countdownText": "/Overlay/Panel#Text", "clipSeconds": 2}],
        "children": [{"name": "Panel", "components": [{"type": "Text"}]}]})");
    game.frames(1);
    // Fetched after the overlay's first frame, so the overlay has had its start before a show
    // needs it as the player.
    platform::LocalRewardedVideoService* local = game.world->state<AdsChannel>().local(*game.world);
    ASSERT_NE(local, nullptr);
    platform::GameObject* panel = game.world->find("/Overlay/Panel");
    EXPECT_FALSE(panel->activeSelf());
    game.frames(40, 0.1f); // the first video is ready after 3 s
    std::vector<Result> results;
    local->show("rewardedVideo", [&](Result r) { results.push_back(r); });
    EXPECT_TRUE(panel->activeSelf());
    // Half a second into the clip 1.5 seconds remain, and the text shows "2": the countdown rounds
    // up, so it does not reach 0 while the clip is still running.
    game.frames(5, 0.1f);
    EXPECT_EQ(panel->getComponent<platform::Text>()->text, "2");
    EXPECT_TRUE(results.empty());
    // 2.1 seconds have now run, just past the clip's 2, and the callback has come exactly once.
    game.frames(16, 0.1f);
    EXPECT_EQ(results, std::vector<Result>{Result::finished});
    EXPECT_FALSE(panel->activeSelf());

    game.frames(250, 0.1f); // past the cooldown
    local->show("rewardedVideo", [&](Result r) { results.push_back(r); });
    // Skipping reports its result within the call; no frame is needed.
    go->getComponent<RewardedVideoOverlay>()->skip();
    EXPECT_EQ(results.back(), Result::skipped);
    game.frames(250, 0.1f);
    local->show("rewardedVideo", [&](Result r) { results.push_back(r); });
    // Destroying the overlay during a show must still answer the waiting callback, with failed, or
    // the caller would wait for ever.
    go->destroy();
    game.frames(1);
    EXPECT_EQ(results.back(), Result::failed);
    // Three shows, three results: no show reported twice, not even the skipped one during the long
    // wait that followed.
    EXPECT_EQ(results.size(), 3u);
}

TEST(AdNetworkBridge, IsInactiveKeepsTheLastTwentyMessagesAndForwardsItsHandlers) {
    GameWorld game;
    platform::GameObject* go = game.build(R"({"name": "Net", "components": [{"type": "Probe", "label": "net"},
        {"type": "Text"},
        {"type": "PlayAdMob", "testConfiguration": {"debugOutput": "/Net#Text"},
         "eventsBanner": {"OnAdLoaded": {"mEvent": [{"call": "/Net#Probe.record", "arg": "loaded"}]}}}]})");
    auto* net = go->getComponent<PlayAdMob>();
    EXPECT_FALSE(net->IsActivated());
    EXPECT_TRUE(SecurePlayerPrefs::GetBool("adsEnabled")); // stored at wake-up
    // The list holds 20 messages, so adding 25 drops m1 to m5 from the front and leaves m6 to m25.
    for (int i = 1; i <= 25; ++i) net->mPrint("m" + std::to_string(i));
    ASSERT_EQ(net->outputMessages.size(), 20u);
    EXPECT_EQ(net->outputMessages.front(), "m6");
    EXPECT_EQ(net->outputMessages.back(), "m25");
    Probe::journal().clear();
    // The handler logs its own message and then runs the event list wired under OnAdLoaded. That
    // message is one more for the full list, so m6 drops out and the text shown starts with m7.
    net->HandleAdLoaded();
    EXPECT_EQ(net->outputMessages.back(), "HandleAdLoaded event received");
    EXPECT_EQ(Probe::journal(), std::vector<std::string>{"net:loaded"});
    const std::string& shown = go->getComponent<platform::Text>()->text;
    EXPECT_EQ(shown.substr(0, 3), "m7\n");
    EXPECT_TRUE(shown.ends_with("\nHandleAdLoaded event received"));
}
