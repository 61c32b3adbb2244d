/*
 * Tests the ad provider against a scripted mediation SDK, then the ad manager over that provider
 * on the desktop SDK. A test sets what the script has available and makes it raise SDK events. The
 * provider turns these into its own events, which the fixture collects in Seen, while requests
 * going the other way land in the script's call list. Handlers are attached before the provider is
 * initialised.
 */
#include "data/Constants.h"
#include "data/EnvironmentType.h"
#include "services/AdManager.h"
#include "services/OstrelProvider.h"

#include <Engine/Core/World.h>
#include <Engine/Sdk/AdMediation.h>
#include <Engine/Sdk/SdkIds.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Helpers::Ads;
using Engine::Sdk::RewardedOutcome;
using Helpers::Config::EnvironmentType;

// The ad-mediation SDK as a script: the test says what is available and what the SDK reports.
class ScriptedMediation final : public Engine::Sdk::AdMediation {
public:
    std::vector<std::string> rewardedIds, bannerIds, interstitialIds;
    // Starts at a value other than the expected None, so the check proves that Initialize passed a
    // level.
    Engine::Sdk::SdkLogLevel logLevel = Engine::Sdk::SdkLogLevel::Verbose;
    bool interReady = false, rewardedAvailable = false;
    std::vector<std::string> calls;

    // Only stores what it was given. No start is raised here, so a test decides when the SDK
    // reports itself ready.
    void Initialize(const std::vector<std::string>& r, const std::vector<std::string>& b,
                    const std::vector<std::string>& i, Engine::Sdk::SdkLogLevel level) override {
        rewardedIds = r;
        bannerIds = b;
        interstitialIds = i;
        logLevel = level;
    }
    bool IsInterstitialReady() override { return interReady; }
    bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
    void ShowInterstitial() override { calls.push_back("show interstitial"); }
    void ShowRewardedVideo() override { calls.push_back("show rewarded"); }
    void LoadBanner() override { calls.push_back("load banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }

    // Start, Report and Close play the SDK's side: each raises one event towards the provider, and
    // none needs a show call before it.
    void Start() { RaiseStarted("init"); }
    void Report(RewardedOutcome o) { RaiseRewardedResult(o); }
    void Close() { RaiseInterstitialClosed(); }
};

struct Seen {
    int sdkReady = 0, interStarted = 0, rewardedStarted = 0;
    std::vector<AdResult> rewarded, closed;
};

class OstrelProviderTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, since the environment is an argument. Subscribing
    // comes first, so an event raised during OnInitialize would be counted too.
    void Begin(EnvironmentType environment) {
        provider.OnSdkInitialized += [this] { ++seen.sdkReady; };
        provider.OnInterstitialStarted += [this] { ++seen.interStarted; };
        provider.OnRewardedStarted += [this] { ++seen.rewardedStarted; };
        provider.OnRewardedResult += [this](AdResult r) { seen.rewarded.push_back(r); };
        provider.OnInterstitialClosed += [this](AdResult r) { seen.closed.push_back(r); };
        provider.OnInitialize(manager, "user-1", environment);
    }
    // Declared before the provider, which receives its address; members are destroyed in reverse
    // order, so the SDK outlives the provider.
    ScriptedMediation sdk;
    OstrelProvider provider{&sdk};
    AdManager manager;
    Seen seen;
};

TEST_F(OstrelProviderTest, TheEnvironmentPicksTheAdUnits) {
    struct Case {
        EnvironmentType environment;
        std::string rewarded, banner, interstitial;
    };
    using Game::Config::Constants;
    // Local and Development share the test units; Production takes the first entry of each
    // configured list.
    const Case cases[] = {
        {EnvironmentType::Local, std::string(OstrelProvider::TestRewardedAdUnitId),
         std::string(OstrelProvider::TestBannerAdUnitId),
         std::string(OstrelProvider::TestInterstitialAdUnitId)},
        {EnvironmentType::Development, std::string(OstrelProvider::TestRewardedAdUnitId),
         std::string(OstrelProvider::TestBannerAdUnitId),
         std::string(OstrelProvider::TestInterstitialAdUnitId)},
        {EnvironmentType::Production, std::string(Constants::OstrelRewardedAdUnitIds[0]),
         std::string(Constants::OstrelBannerAdUnitIds[0]),
         std::string(Constants::OstrelInterstitialAdUnitIds[0])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.environment));
        // A fresh SDK, provider and manager for each case, so ids left from the previous
        // environment cannot satisfy the checks.
        ScriptedMediation script;
        OstrelProvider p(&script);
        AdManager m;
        p.OnInitialize(m, "u", c.environment);
        EXPECT_EQ(script.rewardedIds, std::vector<std::string>{c.rewarded});
        EXPECT_EQ(script.bannerIds, std::vector<std::string>{c.banner});
        EXPECT_EQ(script.interstitialIds, std::vector<std::string>{c.interstitial});
        EXPECT_EQ(script.logLevel, Engine::Sdk::SdkLogLevel::None);
        for (const auto& id : {c.rewarded, c.banner, c.interstitial})
            EXPECT_TRUE(Engine::Sdk::IsAdUnitId(id)) << id;
    }
    // If the two ids were equal, the Production case could not tell the real unit from the test
    // one.
    EXPECT_NE(OstrelProvider::TestRewardedAdUnitId, Constants::OstrelRewardedAdUnitIds[0]);
}

TEST_F(OstrelProviderTest, TheSdkStartingIsReportedOnce) {
    Begin(EnvironmentType::Local);
    sdk.Start();
    // The repeated start has to be swallowed by the provider, as the script raises the event each
    // time.
    sdk.Start();
    EXPECT_EQ(seen.sdkReady, 1);
}

TEST_F(OstrelProviderTest, OutcomesMapToResultsAndUnknownOnesAreFailures) {
    struct Case {
        RewardedOutcome outcome;
        AdResult result;
    };
    // The last two values, 3 and -1, stand for outcomes the provider does not know. They must
    // still end in a result, or whoever waits for the ad would get no answer.
    const Case cases[] = {
        {RewardedOutcome::Failed, AdResult::DisplayFailed},
        {RewardedOutcome::Skipped, AdResult::Skipped},
        {RewardedOutcome::Finished, AdResult::Completed},
        {static_cast<RewardedOutcome>(3), AdResult::DisplayFailed},
        {static_cast<RewardedOutcome>(-1), AdResult::DisplayFailed},
    };
    Begin(EnvironmentType::Local);
    for (const Case& c : cases) {
        sdk.Report(c.outcome);
        EXPECT_EQ(seen.rewarded.back(), c.result) << static_cast<int>(c.outcome);
    }
    // Reading only the last result in the loop would hide an outcome that raised two; the total
    // catches that.
    EXPECT_EQ(seen.rewarded.size(), std::size(cases)) << "every outcome gives one result";
    // The close event carries no outcome of its own, so the provider reports it as Completed.
    sdk.Close();
    EXPECT_EQ(seen.closed, (std::vector<AdResult>{AdResult::Completed}));
}

TEST_F(OstrelProviderTest, AShowWithNothingAvailableRaisesNoStartButStillAsksTheSdk) {
    Begin(EnvironmentType::Local);
    // Both availability flags are still false. The start events depend on them but the show calls
    // do not, so the SDK gets the request and can answer with a failure, which reaches the caller
    // as DisplayFailed.
    provider.ShowRewardedAd("success_view");
    provider.ShowInterstitialAd("level_complete");
    EXPECT_EQ(seen.rewardedStarted + seen.interStarted, 0);
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"show rewarded", "show interstitial"}));
    sdk.Report(RewardedOutcome::Failed);
    EXPECT_EQ(seen.rewarded, (std::vector<AdResult>{AdResult::DisplayFailed}));

    // With both flags set, the same two calls raise one start event each; the counts were zero
    // until here.
    sdk.rewardedAvailable = sdk.interReady = true;
    provider.ShowRewardedAd("success_view");
    provider.ShowInterstitialAd("level_complete");
    EXPECT_EQ(seen.rewardedStarted, 1);
    EXPECT_EQ(seen.interStarted, 1);
    provider.ShowBanner();
    provider.HideBanner();
    EXPECT_EQ(sdk.calls.back(), "hide banner");
}

// The whole chain on the desktop: the ad manager over OstrelProvider over the
// desktop stand-in of the SDK, pumped by the world's frames.
TEST(OstrelOnTheDesktopSdk, AShowIsAnsweredOnceThroughTheWorldsFrames) {
    Engine::World world;
    // Time then follows the steps and not the wall clock, so the waits below are counted in
    // frames.
    world.SetDeterministicClock(true);
    // The factory must be in place before the manager is initialised. It builds the provider
    // without a scripted SDK, which leaves it on the desktop one.
    AdManager::SetProviderFactory([] { return std::make_unique<OstrelProvider>(); });
    AdManager manager;
    std::vector<AdResult> results;
    manager.OnRewardedResult += [&](AdResult r, RewardedRequest) { results.push_back(r); };
    manager.Initialize("user-1", 0.f, EnvironmentType::Development);
    // Converts seconds to whole frames, dropping a fraction: 0.5 s is 15 frames and 1.5 s is 45.
    auto frames = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.f); ++i)
            world.Step(1.f / 30.f);
    };
    frames(0.5f);
    EXPECT_TRUE(manager.SdkInitialized());
    frames(1.2f); // loaded
    ASSERT_TRUE(manager.IsRewardedReady());
    manager.ShowRewardedAd(RewardedRequest("success_view", "coin", ""));
    // The result is not delivered inside the show call; it needs frames to pass.
    EXPECT_TRUE(results.empty());
    frames(1.5f);
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Completed}));
    // The factory is set on the class and outlives this manager, so it is cleared for the tests
    // that follow.
    AdManager::SetProviderFactory({});
}

} // namespace
