/*
 * Checks the forms of SDK identifiers, the log that records SDK calls, and the ad and attribution
 * classes that write to it. The log is one shared instance, so tests that read it clear it first.
 * Ads are driven by pumping time by hand: starting, loading and showing take simulated seconds,
 * and results reach the listeners during a pump. Attribution answers at once through return
 * values, and its refused calls are logged as well.
 */
#include "TestFolder.h"

#include <Engine/Core/World.h>
#include <Engine/Sdk/AdMediation.h>
#include <Engine/Sdk/AnalyticsSdk.h>
#include <Engine/Sdk/AttributionSdk.h>
#include <Engine/Sdk/SdkIds.h>
#include <Engine/Sdk/SdkLog.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine::Sdk;

namespace {

TEST(SdkIds, FormsOfTheIdentifiers) {
    struct Case {
        const char* text;
        bool adUnit, appToken, eventToken;
    };
    // The near misses differ from a good identifier by one thing: a digit too few, a wrong
    // character or a capital letter. Capitals are accepted in ad units but not in app tokens.
    const Case cases[] = {
        {"3f9a1c0e7b2d4a6f8e1b5c9d0a7e2f41", true, false, false},
        {"3F9A1C0E7B2D4A6F8E1B5C9D0A7E2F41", true, false, false},
        {"3f9a1c0e7b2d4a6f8e1b5c9d0a7e2f4", false, false, false},  // 31 digits
        {"3f9a1c0e7b2d4a6f8e1b5c9d0a7e2f4g", false, false, false}, // not hexadecimal
        {"h4llp4ss2024", false, true, false},
        {"H4llp4ss2024", false, false, false},
        {"h4llp4ss202", false, false, false},
        {"m9lvpa", false, false, true},
        {"m9lvp", false, false, false},
        {"m9-vpa", false, false, false},
    };
    // Each text goes through all three checks, so an identifier of one kind can't pass for
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAdUnitId(c.text), c.adUnit);
        EXPECT_EQ(IsAppToken(c.text), c.appToken);
        EXPECT_EQ(IsEventToken(c.text), c.eventToken);
    }
}

TEST(SdkLogTest, CallsAreJsonLinesInAFileAndABoundedRing) {
    const auto path = TestSupport::TestFolder("hallpass-sdk-log-test") += ".jsonl";
    SdkLog& log = SdkLog::Instance();
    log.Clear();
    ASSERT_TRUE(log.OpenFile(path.string()));
    // The quotes in the text must come out escaped. In an object field the flag chooses the value:
    // true takes the text ("hat"), false the number (150).
    log.Record("analytics", "CustomEvent",
               SdkArgs()
                   .Text("shop \"spend\"")
                   .Int(7)
                   .Object({{"item_id", true, "hat", 0}, {"price", false, {}, 150}}));
    // With the call above this makes capacity + 11 calls, so the ring drops the 11 oldest and ends
    // with i = capacity + 9.
    for (std::size_t i = 0; i < SdkLog::RingCapacity + 10; ++i)
        log.Record("ads", "Pump", SdkArgs().Int(static_cast<std::int64_t>(i)));
    // Closed before reading, so that no line is still waiting in a buffer.
    log.CloseFile();

    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    // The frame number isn't fixed, so only the start of the line is checked here and the rest is
    // compared from the sdk field on.
    ASSERT_EQ(first.rfind("{\"frame\":", 0), 0u);
    EXPECT_EQ(
        first.substr(first.find(",\"sdk\"")),
        R"(,"sdk":"analytics","call":"CustomEvent","args":["shop \"spend\"",7,{"item_id":"hat","price":150}]})");
    // Starts at 1 because the first line has already been read.
    std::size_t lines = 1;
    for (std::string line; std::getline(in, line);)
        ++lines;
    EXPECT_EQ(lines, SdkLog::RingCapacity + 11) << "the file keeps every call";
    EXPECT_EQ(log.Calls().size(), SdkLog::RingCapacity) << "the ring keeps the latest only";
    EXPECT_EQ(log.Calls().back().args, "[" + std::to_string(SdkLog::RingCapacity + 9) + "]");
    EXPECT_FALSE(log.OpenFile("/nonexistent-folder/sdk.jsonl"));
    log.Clear();
    std::filesystem::remove(path);
}

// The desktop stand-in, pumped by hand (as the world does once per frame).
class DesktopMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdkLog::Instance().Clear();
        sdk.AddStartedListener([this](std::string_view) { events.push_back("started"); });
        sdk.AddRewardedResultListener(
            [this](RewardedOutcome o) { events.push_back("rewarded " + std::to_string(int(o))); });
        sdk.AddInterstitialClosedListener([this] { events.push_back("closed"); });
    }
    // Advances in steps of 0.1 s, rounding a part step up. The small margin keeps float error from
    // adding a step: 0.3 s gives three pumps, not four.
    void Pump(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += 0.1f)
            sdk.Pump(0.1f);
    }
    void StartValid() {
        // Thirty-two equal letters from a to c are valid hexadecimal ad units.
        sdk.Initialize({std::string(32, 'a')}, {std::string(32, 'b')}, {std::string(32, 'c')},
                       SdkLogLevel::None);
    }
    DesktopAdMediation sdk;
    std::vector<std::string> events;
};

TEST_F(DesktopMediationTest, MalformedIdentifiersNeverStartTheSdk) {
    // One bad identifier out of three is enough to prevent the start.
    sdk.Initialize({"abc"}, {std::string(32, 'b')}, {std::string(32, 'c')}, SdkLogLevel::None);
    Pump(5.f);
    EXPECT_FALSE(sdk.Started());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(SdkLog::Instance().Find("ads", "Initialize").size(), 1u) << "the call is recorded all the same";
}

TEST_F(DesktopMediationTest, EachFormatLoadsShowsAndAnswersOncePerShow) {
    StartValid();
    Pump(DesktopAdMediation::StartSeconds + 0.05f);
    ASSERT_TRUE(sdk.Started());
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable()) << "loading";
    Pump(DesktopAdMediation::LoadSeconds + 0.2f);
    ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
    ASSERT_TRUE(sdk.IsInterstitialReady());

    sdk.SetRewardedOutcome(RewardedOutcome::Skipped);
    sdk.ShowRewardedVideo();
    sdk.ShowInterstitial();
    EXPECT_EQ(sdk.RewardedState(), DesktopAdMediation::UnitState::Showing);
    EXPECT_EQ(events, (std::vector<std::string>{"started"})) << "nothing is answered inside the call";
    Pump(DesktopAdMediation::ShowSeconds + 0.2f);
    // The interstitial's closing arrives first although the rewarded video was shown first. The 1
    // is the numeric value of Skipped, set above.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "closed", "rewarded 1"}));
    EXPECT_EQ(sdk.RewardedState(), DesktopAdMediation::UnitState::Loading) << "the next load begins";

    // A show with nothing loaded fails at the next pump, once.
    sdk.ShowRewardedVideo();
    Pump(0.3f);
    EXPECT_EQ(events.back(), "rewarded 0");
    // Three pumps ran, yet the failure added a single event to the three already there.
    EXPECT_EQ(events.size(), 4u);
}

TEST(AttributionTest, MalformedTokensAreRefusedAndRecorded) {
    SdkLog::Instance().Clear();
    AttributionSdk sdk;
    EXPECT_FALSE(sdk.TrackEvent("m9lvpa")) << "not started";
    EXPECT_FALSE(sdk.Start("short", AttributionEnvironment::Sandbox));
    EXPECT_TRUE(sdk.Start("h4llp4ss2024", AttributionEnvironment::Production));
    EXPECT_FALSE(sdk.TrackEvent("M9LVPA"));
    EXPECT_TRUE(sdk.TrackEvent("m9lvpa"));
    const auto calls = SdkLog::Instance().Find("attribution");
    // Refused calls count too: an early event, a bad start, a good start, a bad event and a good
    // event. Index 2 is therefore the good start.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[2].args, R"(["h4llp4ss2024","production"])");
    SdkLog::Instance().Clear();
}

} // namespace
