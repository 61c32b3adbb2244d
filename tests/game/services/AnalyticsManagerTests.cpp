/*
 * Sends game events through an analytics manager and compares what reaches the SDKs and the log,
 * as text. The SDK log records each call with its arguments, and the fixture flattens these
 * records into strings so that content and order are checked at once. A memory sink captures the
 * lines written to the engine's log. The SDK log and the list of sinks are shared by the whole
 * process, so the fixture clears or detaches them around every test.
 */
#include "services/AnalyticsManager.h"

#include <Engine/Core/Log.h>
#include <Engine/Sdk/AttributionSdk.h>
#include <Engine/Sdk/SdkIds.h>
#include <Engine/Sdk/SdkLog.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Sdk::SdkLog;
using Game::Managers::AnalyticsManager;
using Game::Managers::AnalyticsParameter;
using Helpers::Ads::AdResult;
using Helpers::Ads::RewardedRequest;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdkLog::Instance().Clear();
        Engine::Sdk::AttributionSdk::Instance().Start("h4llp4ss2024",
                                                      Engine::Sdk::AttributionEnvironment::Sandbox);
        // Cleared a second time so that records made by starting the SDK do not appear ahead of
        // the manager's own calls in Sent.
        SdkLog::Instance().Clear();
        auto sink = std::make_unique<Engine::MemoryLogSink>();
        // Ownership moves to the log on the next line, so the plain pointer is taken first; it
        // serves for searching the text and for removing the sink in TearDown.
        log = sink.get();
        Engine::Log::AddSink(std::move(sink));
    }
    void TearDown() override {
        Engine::Log::RemoveSink(log);
        SdkLog::Instance().Clear();
    }
    // Every recorded call as "sdk call args", in order.
    static std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& c : SdkLog::Instance().Calls())
            out.push_back(c.sdk + " " + c.call + " " + c.args);
        return out;
    }
    // A separate object for each test and not the shared instance, so the current level and the
    // call record start afresh.
    AnalyticsManager analytics;
    Engine::MemoryLogSink* log = nullptr;
};

// The "With parameters:" line appears only when there is at least one parameter. A true value
// prints as 1, an empty value still gets its line, and a default-constructed parameter prints as a
// bare colon and space.
TEST_F(AnalyticsTest, TheLocalEventTextIsLineByLine) {
    EXPECT_EQ(AnalyticsManager::EventText("level_started", {AnalyticsParameter("level_index", 4)}),
              "level_started event sent!\nWith parameters:\nlevel_index: 4\n");
    EXPECT_EQ(AnalyticsManager::EventText("tap", {}), "tap event sent!\n");
    EXPECT_EQ(AnalyticsManager::EventText("mixed",
                                          {AnalyticsParameter("on", true), AnalyticsParameter("name", "hat"),
                                           AnalyticsParameter("empty", ""), AnalyticsParameter()}),
              "mixed event sent!\nWith parameters:\non: 1\nname: hat\nempty: \n: \n");
    // The same text must also come out of a real event, this time behind the manager's log prefix.
    analytics.LevelStarted(4);
    EXPECT_TRUE(
        log->Contains("[Game.Managers.AnalyticsManager] => level_started event sent!\nWith parameters:\n"
                      "level_index: 4\n"));
}

// Every completed level is sent to analytics, and the five milestones add an attribution event
// after it. Ending in 9 is not enough: 49 has a token, 99 has none. The neighbours 10, 20 and 50
// guard against counting levels off by one.
TEST_F(AnalyticsTest, MilestoneLevelsTrackTheirAttributionEvent) {
    struct Case {
        int level;
        const char* token; // nullptr: none
    };
    const Case cases[] = {{9, "m9lvpa"}, {19, "m19lvb"}, {29, "m29lvc"}, {39, "m39lvd"}, {49, "m49lve"},
                          {1, nullptr},  {10, nullptr},  {20, nullptr},  {50, nullptr},  {99, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SdkLog::Instance().Clear();
        analytics.LevelCompleted(c.level);
        const std::vector<std::string> expected =
            c.token
                ? std::vector<std::string>{"analytics LevelCompleted [" + std::to_string(c.level) + ",{}]",
                                           std::string("attribution TrackEvent [\"") + c.token + "\"]"}
                : std::vector<std::string>{"analytics LevelCompleted [" + std::to_string(c.level) + ",{}]"};
        EXPECT_EQ(Sent(), expected);
        if (c.token) {
            EXPECT_TRUE(Engine::Sdk::IsEventToken(c.token));
        }
    }
}

// The level is state kept by the manager: 0 until SetLevel, then 5 on every later call, without
// the callers passing it.
TEST_F(AnalyticsTest, CoinsAndAdvertisementsCarryTheCurrentLevel) {
    analytics.InterstitialImpression(
        Helpers::Ads::InterstitialRequest("level_complete")); // before any level: 0
    analytics.SetLevel(5);
    // Spending makes two records, the transaction and a shop_spend event with the item, price and
    // remaining amount; earning makes only the transaction.
    analytics.CoinSpent(150, 350, "shop", "hat");
    analytics.CoinEarned(200, 550, "success_view_rewarded_claim");
    const RewardedRequest claim("success_view", "coin", "");
    analytics.RewardedImpression(claim);
    analytics.RewardedResult(claim, AdResult::Completed);
    analytics.RewardedResult(claim, AdResult::Skipped);
    analytics.RewardedResult(claim, AdResult::DisplayFailed); // nothing
    analytics.RewardedResult(claim, AdResult::TimerFail);     // nothing
    // The three rewarded events share this text. The item id stays in it even when empty, so the
    // set of keys does not change with the reward.
    const std::string ad = R"({"source":"success_view","reward":"coin","item_id":""})";
    EXPECT_EQ(
        Sent(),
        (std::vector<std::string>{
            R"(analytics CustomEvent ["inter_impression",0,{"source":"level_complete"}])",
            R"(analytics Transaction ["coin_spent",5,150,350,"shop"])",
            R"(analytics CustomEvent ["shop_spend",5,{"item_id":"hat","price":150,"final_amount":350}])",
            R"(analytics Transaction ["coin_earned",5,200,550,"success_view_rewarded_claim"])",
            R"(analytics CustomEvent ["rewarded_impression",5,)" + ad + "]",
            R"(analytics CustomEvent ["rewarded_completed",5,)" + ad + "]",
            R"(analytics CustomEvent ["rewarded_skipped",5,)" + ad + "]",
        }));
}

// The loop makes 20 calls more than the limit. The size must stop at the limit while the newest
// call, whose amount is CallLimit + 19 because counting starts at 0, is still the last one held.
TEST_F(AnalyticsTest, ItsOwnRecordStaysBounded) {
    for (std::size_t i = 0; i < AnalyticsManager::CallLimit + 20; ++i)
        analytics.CoinEarned(1, static_cast<int>(i), "debug");
    EXPECT_EQ(analytics.Calls().size(), AnalyticsManager::CallLimit);
    EXPECT_EQ(analytics.Calls().back().FinalAmount, static_cast<int>(AnalyticsManager::CallLimit + 19));
}

} // namespace
