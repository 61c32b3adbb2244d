/*
 * Runs an ad manager against a scripted provider and checks which results, analytics entries,
 * banner changes and load requests come out. A test initializes the manager, asks it for a show,
 * then answers through the fake provider; the manager turns that answer into a result event, which
 * the fixture or a local handler stores for comparison. Time moves only when the world is stepped,
 * so interval and timeout checks depend on how many half-second frames ran between two calls. The
 * provider can be scripted only after Initialize, since that call brings it into being.
 */
#include "FakeAdProvider.h"
#include "data/EnvironmentType.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/SafeAreaUtil.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/RectTransform.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Helpers::Ads;
using Game::Managers::AnalyticsManager;
using Helpers::Config::EnvironmentType;

// A manager over the scripted provider, with the real-time clock driven by the frames stepped.
class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::Set(540, 960, 0.f);
        world.SetDeterministicClock(true);
        // Advance steps half a second at a time, so the limit on a frame's delta has to lie above
        // 0.5 s for the whole step to count.
        world.SetMaximumDeltaTime(1.f);
        AnalyticsManager::Initialize();
        // The list is emptied so that AnalyticsNames returns only what the running test caused.
        AnalyticsManager::Instance()->ClearCalls();
    }
    void TearDown() override { AnalyticsManager::Shutdown(); }

    // The assertion ends only this helper, not the calling test. Passing false for sdkReady leaves
    // the provider waiting, so that a test can make calls first and call ReadySdk itself.
    void Start(float interTimer, bool sdkReady = true) {
        ads.Initialize("user-1", interTimer, EnvironmentType::Local);
        ASSERT_NE(fake.get(), nullptr);
        if (sdkReady)
            fake->ReadySdk();
    }
    // Time passes in whole half-second steps, rounded up: Advance(31) takes 62 steps, while
    // Advance(0.7) would take two and move the clock by a full second. The small tolerance keeps a
    // rounding error in the argument from adding a step.
    void Advance(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += 0.5f)
            world.Step(0.5f);
    }
    // Every rewarded result in order, and every interstitial result.
    void Listen() {
        ads.OnRewardedResult += [this](AdResult r, RewardedRequest q) { rewarded.push_back({r, q}); };
        ads.OnInterstitialResult += [this](AdResult r, InterstitialRequest q) { inter.push_back({r, q}); };
    }
    // Each call becomes one "name:source" string, so a single vector comparison checks names,
    // sources and order together.
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> out;
        for (const auto& c : AnalyticsManager::Instance()->Calls())
            out.push_back(c.Name + ":" + c.Source);
        return out;
    }

    Engine::World world;
    // Declared before the manager, and therefore destroyed after it.
    FakeAdProviderInstall fake;
    AdManager ads;
    std::vector<std::pair<AdResult, RewardedRequest>> rewarded;
    std::vector<std::pair<AdResult, InterstitialRequest>> inter;
};

// Every case builds its own provider and manager but shares the fixture's running clock, so the
// times in the table count from that case's Initialize and not from the start of the test.
TEST_F(AdManagerTest, TheIntervalGateOpensOnlyStrictlyAfterInterTimer) {
    struct Case {
        const char* what;
        float interTimer;
        float rewardedEndsAfter; // seconds after Initialize a rewarded video ends; < 0: none
        float requestAt;         // seconds after Initialize
        bool ready;
        bool shown;
    };
    // The comparison is strict: 30 s after Initialize with a 30 s interval is still refused, and
    // 31 s is let through. In the rewarded case the video ends at 25 s and the request comes at 35
    // s, so only 10 of the 30 seconds have passed. A missing advertisement is reported as
    // TimerFail too, just like a closed interval.
    const Case cases[] = {
        {"too early", 30.f, -1.f, 20.f, true, false},
        {"after the interval", 30.f, -1.f, 31.f, true, true},
        {"exactly at the interval", 30.f, -1.f, 30.f, true, false},
        {"after the interval, none ready", 30.f, -1.f, 31.f, false, false},
        {"a rewarded video 10 s before restarts the interval", 30.f, 25.f, 35.f, true, false},
        {"no interval", 0.f, -1.f, 0.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeAdProviderInstall install;
        AdManager manager;
        std::vector<AdResult> results;
        manager.OnInterstitialResult += [&](AdResult r, InterstitialRequest) { results.push_back(r); };
        manager.Initialize("u", c.interTimer, EnvironmentType::Local);
        install->ReadySdk();
        install->SetInterstitialReady(c.ready);
        if (c.rewardedEndsAfter >= 0.f) {
            Advance(c.rewardedEndsAfter);
            manager.ShowRewardedAd(RewardedRequest("shop", "coin", ""));
            // The interval restarts when the video ends, so the remaining wait is measured from
            // this answer.
            install->Complete();
            Advance(c.requestAt - c.rewardedEndsAfter);
        } else {
            Advance(c.requestAt);
        }
        manager.ShowInterstitialAd(InterstitialRequest("level_complete"));
        // The last provider call tells whether the request got through; the empty check comes
        // first because back() on an empty vector is undefined.
        const bool asked =
            !install->calls.empty() && install->calls.back() == "show interstitial:level_complete";
        EXPECT_EQ(asked, c.shown) << "the provider is touched only when the gate is open";
        // A request that passes the gate has no result until the provider answers, whereas a
        // refused one has its TimerFail as soon as the call returns.
        if (c.shown) {
            install->Complete();
            EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Completed}));
        } else {
            EXPECT_EQ(results, (std::vector<AdResult>{AdResult::TimerFail}));
        }
    }
}

// A refused request must report itself and must not count as a shown advertisement, or repeated
// requests could push the next permitted one ever further away.
TEST_F(AdManagerTest, ARefusalLeavesTheIntervalAndReportsTheRefusedRequest) {
    Listen();
    Start(30.f);
    Advance(31.f);
    ads.ShowInterstitialAd(InterstitialRequest("level_complete"));
    fake->Complete(); // the interval restarts here
    Advance(20.f);
    // The refusal is reported during this call, 20 s into a 30 s interval, and the id returned is
    // the one its result carries.
    const AdRequestId refused = ads.ShowInterstitialAd(InterstitialRequest("debug"));
    ASSERT_EQ(inter.size(), 2u);
    EXPECT_EQ(inter[1].first, AdResult::TimerFail);
    EXPECT_EQ(inter[1].second.Source, "debug") << "the refused request, not the one shown before";
    EXPECT_EQ(inter[1].second.Id, refused);
    Advance(11.f); // 31 s after the last one closed: the refusal did not move the clock
    ads.ShowInterstitialAd(InterstitialRequest("level_complete"));
    EXPECT_EQ(fake->calls.back(), "show interstitial:level_complete");
}

// Completed, Skipped and DisplayFailed pass through unchanged; the other two values are turned
// into DisplayFailed. Both kinds of show are checked with the same table, so the mapping has to
// hold for each.
TEST_F(AdManagerTest, ProviderOutcomesTheGameDoesNotKnowEndAsDisplayFailed) {
    struct Case {
        AdResult fromProvider;
        AdResult reported;
    };
    const Case cases[] = {
        {AdResult::Completed, AdResult::Completed},
        {AdResult::Skipped, AdResult::Skipped},
        {AdResult::DisplayFailed, AdResult::DisplayFailed},
        {AdResult::TimerFail, AdResult::DisplayFailed}, // the manager's own word, never a provider's
        {static_cast<AdResult>(7), AdResult::DisplayFailed},
    };
    Listen();
    Start(0.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fromProvider));
        // Cleared for each case, so that a size of one proves that this answer gave exactly one
        // result.
        rewarded.clear();
        inter.clear();
        ads.ShowRewardedAd(RewardedRequest("success_view", "coin", ""));
        fake->Answer(c.fromProvider);
        ASSERT_EQ(rewarded.size(), 1u);
        EXPECT_EQ(rewarded[0].first, c.reported);
        // The rewarded video has just restarted the interval. Even an interval of zero needs some
        // time to pass, because zero seconds is not strictly more than zero.
        Advance(0.5f);
        ads.ShowInterstitialAd(InterstitialRequest("level_complete"));
        fake->Answer(c.fromProvider);
        ASSERT_EQ(inter.size(), 1u);
        EXPECT_EQ(inter[0].first, c.reported);
    }
}

// A show the provider never answers must not leave its handler waiting to be
// paid by the next screen's video, nor take that screen's handler.
TEST_F(AdManagerTest, AShowThatNeverReturnsEndsOnceAndTheNextScreenGetsItsOwnResult) {
    Start(0.f);
    fake->SetRewardedReady(false); // the SDK says nothing at all to this show
    std::vector<std::pair<AdResult, AdRequestId>> first, second;
    // The id is read before the show so that the handler can be registered first; the check on the
    // show's return value proves that both are the same.
    const AdRequestId firstId = ads.NextRequestId();
    // The handler compares ids because the event is shared by all rewarded shows, and a result for
    // another screen's request must not count here.
    ads.OnRewardedResult.InvokeOnce += [&](AdResult r, RewardedRequest q) {
        if (q.Id == firstId)
            first.push_back({r, q.Id});
    };
    EXPECT_EQ(ads.ShowRewardedAd(RewardedRequest("success_view", "coin", "")), firstId);
    EXPECT_FALSE(ads.IsRewardedReady()) << "one video in flight at a time";
    // The fake gives no answer, so it is the manager that ends the show with DisplayFailed once
    // its limit has passed.
    Advance(AdManager::UnansweredSeconds + 1.f);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].first, AdResult::DisplayFailed);

    fake->SetRewardedReady(true);
    // Ready again: the timed-out show no longer holds the single place for a video in flight.
    ASSERT_TRUE(ads.IsRewardedReady());
    AdRequestId secondId = ads.NextRequestId();
    ads.OnRewardedResult.InvokeOnce += [&](AdResult r, RewardedRequest q) {
        if (q.Id == secondId)
            second.push_back({r, q.Id});
    };
    // The handler holds secondId by reference, so it compares against the id returned here, which
    // is set before the provider answers.
    secondId = ads.ShowRewardedAd(RewardedRequest("shop", "item", "hat"));
    fake->Complete();
    fake->Complete(); // a second answer for one show, or the first show's late one: dropped
    EXPECT_EQ(first.size(), 1u) << "the first screen is not paid by the second one's video";
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], std::make_pair(AdResult::Completed, secondId));
}

// Both refusals are reported within the call itself, without a provider's answer and without a
// frame being stepped.
TEST_F(AdManagerTest, AShowAskedWhileOneIsInFlightOrBeforeAProviderFailsAtOnce) {
    AdManager bare; // never initialized
    std::vector<AdResult> early;
    bare.OnRewardedResult += [&](AdResult r, RewardedRequest) { early.push_back(r); };
    EXPECT_FALSE(bare.IsRewardedReady());
    bare.ShowRewardedAd(RewardedRequest("shop", "item", "hat"));
    EXPECT_EQ(early, (std::vector<AdResult>{AdResult::DisplayFailed}));

    Listen();
    Start(0.f);
    ads.ShowRewardedAd(RewardedRequest("success_view", "coin", ""));
    // The second request fails while the first is still on screen, so its result is the first to
    // arrive: "shop" at index 0, then "success_view" once the provider completes.
    ads.ShowRewardedAd(RewardedRequest("shop", "item", "hat"));
    ASSERT_EQ(rewarded.size(), 1u);
    EXPECT_EQ(rewarded[0].first, AdResult::DisplayFailed);
    EXPECT_EQ(rewarded[0].second.Source, "shop");
    fake->Complete();
    ASSERT_EQ(rewarded.size(), 2u);
    EXPECT_EQ(rewarded[1].first, AdResult::Completed);
    EXPECT_EQ(rewarded[1].second.Source, "success_view") << "the video on screen keeps its own request";
}

TEST_F(AdManagerTest, ImpressionsAndResultsReachAnalytics) {
    Start(0.f);
    ads.ShowRewardedAd(RewardedRequest("success_view", "coin", ""));
    fake->Complete();
    ads.ShowRewardedAd(RewardedRequest("shop", "item", "hat"));
    fake->Skip();
    fake->SetRewardedReady(false);
    ads.ShowRewardedAd(RewardedRequest("progress_view", "item", "cap"));
    fake->Fail(); // never started: no impression, and a failure sends nothing
    // No frame has been stepped since Start, so the clock has to move before the interstitial can
    // pass the zero interval.
    Advance(0.5f);
    ads.ShowInterstitialAd(InterstitialRequest("level_complete"));
    fake->Complete();
    // A rewarded video that starts leaves an impression and then its outcome, while the
    // interstitial leaves only an impression although it was completed.
    EXPECT_EQ(AnalyticsNames(),
              (std::vector<std::string>{"RewardedImpression:success_view", "RewardedCompleted:success_view",
                                        "RewardedImpression:shop", "RewardedSkipped:shop",
                                        "InterstitialImpression:level_complete"}));
}

// Calls made too early are kept, not dropped or merged: two ShowBanner calls become two provider
// calls once the SDK is ready, yet both share one canvas.
TEST_F(AdManagerTest, TheBannerWaitsForTheSdkAndItsStripCoversTheBannerBand) {
    ads.HideBanner(); // before any ShowBanner, and before Initialize: harmless
    EXPECT_EQ(ads.BannerCanvas(), nullptr);
    Start(0.f, /*sdkReady=*/false);
    ads.ShowBanner();
    ads.ShowBanner();
    EXPECT_FALSE(ads.BannerShown());
    EXPECT_EQ(ads.BannerCanvas(), nullptr);
    fake->ReadySdk();
    std::vector<std::string> banners;
    for (const auto& c : fake->calls)
        if (c == "banner")
            banners.push_back(c);
    EXPECT_EQ(banners.size(), 2u) << "each call made before the SDK was ready runs once it is";
    ASSERT_NE(ads.BannerCanvas(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Engine::UI::Canvas>(true).size(), 1u) << "one strip canvas";
    Engine::GameObject& canvas = *ads.BannerCanvas();
    EXPECT_EQ(canvas.Name(), "BannerCanvas");
    EXPECT_EQ(canvas.GetComponent<Engine::UI::Canvas>()->SortOrder, 1);
    world.Step(1.f / 30.f);
    world.Step(1.f / 30.f);
    auto* strip = canvas.GetTransform().Find("WhiteBg");
    ASSERT_NE(strip, nullptr);
    auto* rect = strip->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    const float scale = canvas.GetComponent<Engine::UI::CanvasScaler>()->FactorFor(540, 960);
    EXPECT_NEAR(scale, 0.5f, 1e-3f);
    // The offset is in canvas units, so it is multiplied by the scale before the comparison: at
    // 0.5, an offset of 200 units is 100 on the 540 by 960 screen.
    EXPECT_NEAR(rect->OffsetMax().y * scale, Game::UI::SafeAreaUtil::BottomAreaHeightIncBanner(), 0.01f)
        << "the strip is the bottom inset plus the banner, in canvas units";
    // With the upper anchor at y 0, the offset checked above is the strip's height over the bottom
    // edge; the x of 1 lets it reach the right edge.
    EXPECT_EQ(rect->AnchorMax(), Engine::Vector2(1.f, 0.f));
    // Hiding disables the canvas component and keeps the object, which is why the reference taken
    // earlier is still used below.
    ads.HideBanner();
    EXPECT_FALSE(canvas.GetComponent<Engine::UI::Canvas>()->Enabled());
    EXPECT_FALSE(ads.BannerShown());
}

// Without a network each load ends in a failed event and the provider is not asked at all; a
// carrier connection is enough for both loads to go out.
TEST_F(AdManagerTest, LoadsAreRefusedWithoutANetwork) {
    struct Case {
        Engine::NetworkReachability reachability;
        const char* expected; // what the manager reported, then what the provider was asked
    };
    const Case cases[] = {
        {Engine::NetworkReachability::NotReachable, "failed Interstitial, failed Rewarded, "},
        {Engine::NetworkReachability::ViaCarrierDataNetwork,
         "sent Interstitial, sent Rewarded, load interstitial, load rewarded, "},
    };
    Start(0.f);
    std::string seen;
    ads.OnAdRequestFailed += [&](AdFormat f) { seen += "failed " + Helpers::Utils::EnumToString(f) + ", "; };
    ads.OnAdRequestSent += [&](AdFormat f) { seen += "sent " + Helpers::Utils::EnumToString(f) + ", "; };
    for (const Case& c : cases) {
        seen.clear();
        // Calls left from Start or from the case before would otherwise end up in this case's
        // text.
        fake->calls.clear();
        Engine::Platform::SetReachabilityOverride([&c] { return c.reachability; });
        ads.LoadInterstitialAd();
        ads.LoadRewardedAd();
        // Provider calls are added after both loads have run, so the expected text lists the
        // events first and says nothing about how the two kinds interleave.
        for (const std::string& call : fake->calls)
            seen += call + ", ";
        EXPECT_EQ(seen, c.expected);
    }
    // The override is set through a static call and its lambda refers to the local table, so it
    // has to be removed before the table goes out of scope.
    Engine::Platform::SetReachabilityOverride({});
}

} // namespace
