// The analytics snapshot and its report: the 48 fields read from the scrambled store one frame
// after the start with their rounding, an empty store's zeros, the report of the fields to the
// World's service (traced too), and the local sink's file of JSON lines.
#include <gtest/gtest.h>

#include "../support/GameWorld.hpp"
#include "../support/Process.hpp"
#include "platform/data/ComponentType.hpp"
#include "platform/services/LocalAnalyticsSink.hpp"
#include "services/AnalyticsChannel.hpp"
#include "services/SecurePlayerPrefs.hpp"
#include "services/getValuesForAnalytics.hpp"

using namespace holdout;
using namespace holdout::test;

namespace {
// Keeps what it is told, for the report test.
struct RecordingService final : platform::AnalyticsService {
    std::vector<std::pair<std::string, std::string>> reports;
    bool report(std::string_view event, std::string_view json) override {
        reports.emplace_back(event, json);
        return true;
    }
};
} // namespace

TEST(AnalyticsSnapshot, ReadsEveryValueOneFrameAfterTheStartRoundedAsItsTableSays) {
    GameWorld game;
    SecurePlayerPrefs::SetFloat("soldiers", 12.5f);  // nearest, halves to even: 12
    SecurePlayerPrefs::SetFloat("followers", 13.5f); // 14
    SecurePlayerPrefs::SetFloat("coins", 7.9f);      // down: 7
    SecurePlayerPrefs::SetFloat("days", 41.99f);     // down: 41
    SecurePlayerPrefs::SetFloat("character14", 2.6f);
    SecurePlayerPrefs::SetFloat("adsDeclinedLifetime", 3.2f);
    platform::GameObject* go = game.build(R"({"name": "Analytics", "components": [{"type": "getValuesForAnalytics"}]})");
    auto* snapshot = go->getComponent<getValuesForAnalytics>();
    game.frames(1); // start: the task waits a frame
    EXPECT_FALSE(snapshot->taken());
    game.frames(1);
    ASSERT_TRUE(snapshot->taken());
    EXPECT_EQ(snapshot->varSoldiers, 12.0f);
    EXPECT_EQ(snapshot->varFollowers, 14.0f);
    EXPECT_EQ(snapshot->varCoins, 7.0f);
    EXPECT_EQ(snapshot->varDays, 41.0f);
    EXPECT_EQ(snapshot->varCharacter14, 3.0f);
    EXPECT_EQ(snapshot->varAdsDeclinedLifetime, 3.0f);
    EXPECT_EQ(snapshot->varElders, 0.0f); // missing key

    // The 48 fields in their order, from the name to the lifetime ads declined.
    platform::Json fields = snapshot->type()->write(*snapshot);
    std::vector<std::string> names;
    for (const auto& [name, value] : fields.items()) names.push_back(name);
    ASSERT_EQ(names.size(), 48u);
    EXPECT_EQ(names[0], "varName");
    EXPECT_EQ(names[24], "varPlayerLevel");
    EXPECT_EQ(names[25], "varCharacter1");
    EXPECT_EQ(names[38], "varCharacter14");
    EXPECT_EQ(names[39], "varCoins");
    EXPECT_EQ(names[47], "varAdsDeclinedLifetime");
}

TEST(AnalyticsSnapshot, AnEmptyStoreGivesZeroEverywhereAndTheReportCarriesTheFields) {
    GameWorld game;
    auto service = std::make_shared<RecordingService>();
    game.world->state<AnalyticsChannel>().setService(service);
    std::vector<platform::Json> traced;
    game.world->subscribeTrace([&](const platform::Json& line) {
        if (line["type"] == "analytics") traced.push_back(line);
    });
    game.build(R"({"name": "Analytics", "components": [{"type": "getValuesForAnalytics"},
        {"type": "AnalyticsReport", "eventName": "reignStart", "values": "/Analytics#getValuesForAnalytics"}]})");
    game.frames(4);
    ASSERT_EQ(service->reports.size(), 1u); // once per scene
    EXPECT_EQ(service->reports[0].first, "reignStart");
    auto report = platform::parseJson(service->reports[0].second);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->size(), 48u);
    for (const auto& [field, value] : report->items()) EXPECT_EQ(value, 0) << field;
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["event"], "reignStart");
    EXPECT_EQ(traced[0]["report"], *report);
}

TEST(AnalyticsSnapshot, TheLocalSinkAppendsOneJsonLinePerReportInTheDataFolder) {
    TempDir dir;
    platform::LocalAnalyticsSink sink(dir.file("data/analytics.jsonl"));
    EXPECT_TRUE(sink.report("reignStart", R"({"varDays":3})"));
    EXPECT_TRUE(sink.report("odd \"name\"", R"({})"));
    EXPECT_EQ(readAll(dir.file("data/analytics.jsonl")),
              "{\"event\":\"reignStart\",\"report\":{\"varDays\":3}}\n{\"event\":\"odd \\\"name\\\"\",\"report\":{}}\n");
    platform::LocalAnalyticsSink nowhere("");
    EXPECT_TRUE(nowhere.report("x", "{}"));
    EXPECT_EQ(nowhere.reports(), 1u);
}
