/*
 * Exercises the simulated advertisements of desktop runs through the real ad manager, from
 * start-up to the reported result. A show ends either when a test taps one of the drawn buttons or
 * by itself under an automatic policy, and the result returns through the manager's events. A
 * component in the same world counts the pointer input that gameplay would receive, which shows
 * whether the box holds taps back. The policy is shared by all simulators and is chosen before the
 * manager is initialized.
 */
#include "data/EnvironmentType.h"
#include "services/AdManager.h"
#include "services/EditorAds.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Helpers::Ads;
using Helpers::Config::EnvironmentType;

// Counts what gameplay would see of the pointer: touches and mouse presses.
struct PointerWatcher : Engine::Component {
    int touches = 0, presses = 0;
    // Adds up what is seen in every frame, so a touch held for two frames counts twice. The totals
    // are fit for a test against zero, not for counting taps.
    void Update() override {
        auto& input = Engine::InputSystem::Of(GetWorld());
        touches += input.TouchCount();
        presses += input.MouseDownThisFrame(Engine::MouseButton::Left) ? 1 : 0;
    }
};

// The simulator as AdManager makes it on desktop, in a headless world stepped by hand.
class EditorAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::Set(540, 960, 0.f);
        world.SetDeterministicClock(true);
        watcher = &Engine::GameObject::Create("watcher").AddComponent<PointerWatcher>();
    }
    // The policy is static and outlives the fixture, so it is set back to keep one test's choice
    // from reaching the next.
    void TearDown() override { EditorAds::SetPolicy(EditorAds::Policy::Buttons); }

    EditorAds& Start(EditorAds::Policy policy = EditorAds::Policy::Buttons) {
        EditorAds::SetPolicy(policy);
        ads.Initialize("user-1", 0.f, EnvironmentType::Local);
        // Both kinds of result go into one list, which lets a test check their order across kinds.
        ads.OnRewardedResult += [this](AdResult r, RewardedRequest) { results.push_back(r); };
        ads.OnInterstitialResult += [this](AdResult r, InterstitialRequest) { results.push_back(r); };
        // Eight frames of 1/30 s are about 0.27 s, just past the simulated start-up time.
        Frames(8); // the simulated SDK is ready after 0.2 s
        auto* sim = dynamic_cast<EditorAds*>(ads.Provider());
        EXPECT_NE(sim, nullptr) << "desktop runs use the simulator";
        return *sim;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.f / 30.f);
    }
    // A person's tap: the finger (the mouse on desktop) down, held, up.
    void Tap(Engine::Vector2 at) {
        auto& input = Engine::InputSystem::Of(world);
        // The pointer is moved before the press so that the press lands on the target. Frames run
        // between press and release because input is read once a frame, and a press released
        // before any frame ran could be missed.
        input.MouseMove(at);
        input.MouseButtonEvent(Engine::MouseButton::Left, true);
        Frames(2);
        input.MouseButtonEvent(Engine::MouseButton::Left, false);
        Frames(2);
    }

    Engine::World world;
    AdManager ads;
    PointerWatcher* watcher = nullptr;
    std::vector<AdResult> results;
};

TEST_F(EditorAdsTest, TheSdkIsReadyAFifthOfASecondAfterStartUp) {
    EditorAds::SetPolicy(EditorAds::Policy::Buttons);
    ads.Initialize("user-1", 0.f, EnvironmentType::Local);
    // Five frames are about 0.17 s, still short of 0.2 s; the two after them bring it to about
    // 0.23 s.
    Frames(5);
    EXPECT_FALSE(ads.SdkInitialized());
    Frames(2);
    EXPECT_TRUE(ads.SdkInitialized());
}

// An interstitial offers no Skip button, so completing it is the only way out by tapping. Both
// cases run on the same simulator, so the second also proves that the first show was cleared away.
TEST_F(EditorAdsTest, EachKindShowsItsButtons) {
    struct Case {
        const char* what;
        bool rewarded;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        {"interstitial", false, {"Complete"}},
        {"rewarded video", true, {"Complete", "Skip"}},
    };
    EditorAds& sim = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.rewarded)
            ads.ShowRewardedAd(RewardedRequest("success_view", "coin", ""));
        else
            ads.ShowInterstitialAd(InterstitialRequest("level_complete"));
        // The buttons are read only after a frame has run, since they are recorded as the box is
        // drawn.
        Frames(1);
        EXPECT_EQ(std::vector<std::string>(sim.ButtonsDrawn().begin(), sim.ButtonsDrawn().end()), c.buttons);
        Tap(EditorAds::CompleteButtonCentre());
        EXPECT_FALSE(ads.IsShowing(c.rewarded ? AdFormat::Rewarded : AdFormat::Interstitial));
        Frames(1);
        EXPECT_TRUE(sim.ButtonsDrawn().empty()) << "no box once the show is over";
    }
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Completed, AdResult::Completed}));
}

TEST_F(EditorAdsTest, TapsOnTheBoxEndTheShowAndNeverReachTheGame) {
    Start();
    ads.ShowRewardedAd(RewardedRequest("success_view", "coin", ""));
    Frames(1);
    // The middle of the 540 by 960 screen, which the box covers but no button does.
    Tap({270.f, 480.f}); // the box, away from the buttons: nothing happens
    EXPECT_TRUE(results.empty());
    Tap(EditorAds::SkipButtonCentre());
    EXPECT_EQ(results, (std::vector<AdResult>{AdResult::Skipped}));
    // Covers both taps so far, the one on the bare box and the one on the button that ended the
    // show.
    EXPECT_EQ(watcher->touches + watcher->presses, 0) << "no press under the advertisement reached gameplay";
    Frames(1);
    Tap({270.f, 480.f}); // with the box gone, the game gets its taps again
    // Also proves that the watcher can see presses, without which the zero above would mean
    // nothing.
    EXPECT_GT(watcher->presses, 0);
}

TEST_F(EditorAdsTest, AutomaticPoliciesEndEveryShowAfterASimulatedSecond) {
    struct Case {
        EditorAds::Policy policy;
        bool ready;
        AdResult rewarded, interstitial;
    };
    // Under the skipping policy the interstitial still completes, as it cannot be skipped. When
    // nothing is ready the two kinds differ: the rewarded show is started and fails, while the
    // manager refuses the interstitial at once with TimerFail.
    const Case cases[] = {
        {EditorAds::Policy::Complete, true, AdResult::Completed, AdResult::Completed},
        {EditorAds::Policy::Skip, true, AdResult::Skipped, AdResult::Completed},
        {EditorAds::Policy::Fail, true, AdResult::DisplayFailed, AdResult::DisplayFailed},
        {EditorAds::Policy::Unready, false, AdResult::DisplayFailed, AdResult::TimerFail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        // Each case steps its own world, declared before the manager so that it is destroyed after
        // it.
        Engine::World local;
        local.SetDeterministicClock(true);
        EditorAds::SetPolicy(c.policy);
        AdManager manager;
        std::vector<AdResult> seen;
        manager.OnRewardedResult += [&](AdResult r, RewardedRequest) { seen.push_back(r); };
        manager.OnInterstitialResult += [&](AdResult r, InterstitialRequest) { seen.push_back(r); };
        manager.Initialize("u", 0.f, EnvironmentType::Local);
        for (int i = 0; i < 8; ++i)
            local.Step(1.f / 30.f);
        EXPECT_EQ(manager.IsRewardedReady(), c.ready);
        manager.ShowRewardedAd(RewardedRequest("success_view", "coin", ""));
        // 28 frames are about 0.93 s, so no result may have come yet, not even a failure; the four
        // frames that follow make it 32, about 1.07 s.
        for (int i = 0; i < 28; ++i)
            local.Step(1.f / 30.f);
        EXPECT_TRUE(seen.empty()) << "not before a second";
        for (int i = 0; i < 4; ++i)
            local.Step(1.f / 30.f);
        manager.ShowInterstitialAd(InterstitialRequest("level_complete"));
        // The interstitial gets its own 32 frames, counted from its request, before both results
        // are compared in order.
        for (int i = 0; i < 32; ++i)
            local.Step(1.f / 30.f);
        EXPECT_EQ(seen, (std::vector<AdResult>{c.rewarded, c.interstitial}));
    }
}

} // namespace
