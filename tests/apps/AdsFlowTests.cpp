// Advertisements in the real scenes, headless: the start screen's interstitial
// through the on-screen simulator, ended by a tap through the touch path.

#include "Autoplay.h"
#include "Scenes/OpeningScene.h"
#include "TestFolder.h"
#include "TouchDriver.h"
#include "data/ClientEnvironment.h"
#include "data/PrefsManager.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "level/LevelData.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/EditorAds.h"
#include "ui/InfoText.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Text.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Game::Managers::GameState;

// Each test gets a data folder of its own, a saved player and a world whose opening scene is
// loaded but has not run a frame; the test itself steps the world from there.
class AdsFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the folder's name, so the tests of this fixture never
        // share saved progress.
        _dir = TestSupport::TestFolder(
            "hallpass-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left the folder behind, and its old save would change
        // the level the player starts at.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::Platform::SetPersistentDataPath(_dir.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("ads-test-device"); });
        Engine::Screen::Set(540, 960, 0.f);
        Engine::Random::Seed(3);
        // With an interval of 0 seconds between interstitials, the win at level 2 is followed by
        // one at once instead of being held back by the time since the last.
        Engine::Sdk::RemoteConfig::Instance().LoadText(R"({"inter_timer": 0})");
        {
            // A player at level 2, so that one win brings the level 3 start screen.
            Engine::World scratch;
            // PrefsManager needs a ClientEnvironment, which is a component and so needs a world to
            // live in. This world is gone at the end of the block, before the real one is made;
            // only the saved progress passes between them.
            auto& env = Engine::GameObject::Create("env").AddComponent<Helpers::Config::ClientEnvironment>(
                Helpers::Config::EnvironmentType::Local);
            Helpers::User::UserProgress progress;
            progress.Level = 2;
            Helpers::User::PrefsManager(env).SaveUserData(progress);
        }
        world = std::make_unique<Engine::World>();
        world->SetDeterministicClock(true);
        Content::Scenes::RegisterScenes(*world, {});
        world->LoadSceneImmediate("Opening");
    }
    void TearDown() override {
        // The world goes first, while the data folder, the configuration and the device identifier
        // it ran with are still in place.
        world.reset();
        Engine::Sdk::RemoteConfig::Instance().Clear();
        Engine::Platform::SetDeviceIdentifierOverride({});
        Game::Managers::AnalyticsManager::Shutdown();
        std::filesystem::remove_all(_dir);
    }
    // Before the game scene has set up its container there is no state machine; LevelLoad is
    // returned then, so a wait for GameView just goes on.
    GameState State() const {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        auto* gsm = c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
        return gsm ? gsm->CurrentState() : GameState::LevelLoad;
    }
    // Gives 0 while no level is loaded, which matches no level a test waits for.
    int Level() const {
        auto* lm = world->FindObjectOfType<Game::Managers::LevelManager>();
        return lm && lm->CurrentLevelData ? lm->CurrentLevelData->Level : 0;
    }
    // The condition is tested before each step and once more after the last, so a success on the
    // final frame counts. A condition that is always false turns this into a plain wait: a limit
    // of 15 is half a second of game time.
    template <class F> bool RunUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            world->Step(1.f / 30.f);
        return done();
    }

    std::unique_ptr<Engine::World> world;

private:
    std::filesystem::path _dir;
};

TEST_F(AdsFlowTest, TheStartScreenInterstitialEndsWithATapThatDoesNotStartTheLevel) {
    auto bot = std::make_unique<HallPass::AutoplayBot>(*world);
    // The level is part of the condition because the start screen of level 2 is in GameView too
    // and would end the wait before the win.
    ASSERT_TRUE(RunUntil([&] { return Level() == 3 && State() == GameState::GameView; }, 3000));
    bot.reset(); // from here a person plays

    auto* ads = Helpers::Ads::AdManager::Instance;
    ASSERT_NE(ads, nullptr);
    auto* sim = dynamic_cast<Helpers::Ads::EditorAds*>(ads->Provider());
    ASSERT_NE(sim, nullptr);
    EXPECT_TRUE(sim->InterstitialOnScreen()) << "with no interval, the start screen after a win shows one";
    std::vector<std::pair<Helpers::Ads::AdResult, std::string>> results;
    // The listener is added while the advertisement is still up, so the result it collects is the
    // one the tap brings about.
    ads->OnInterstitialResult += [&](Helpers::Ads::AdResult r, Helpers::Ads::InterstitialRequest q) {
        results.push_back({r, q.Source});
    };
    RunUntil([] { return false; }, 15); // the overlay has gone

    HallPass::TouchDriver touch(*world);
    const Engine::Vector2 complete = Helpers::Ads::EditorAds::CompleteButtonCentre();
    touch.Down(0, complete);
    RunUntil([] { return false; }, 2);
    touch.Up(0, complete);
    RunUntil([] { return false; }, 10);

    EXPECT_FALSE(sim->InterstitialOnScreen());
    // The size is asserted before the first element is read, and exactly one result also shows
    // that the tap was not reported twice.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(Helpers::Ads::AdResult::Completed, std::string("level_complete")));
    EXPECT_EQ(State(), GameState::GameView) << "the tap on Complete did not start the level";

    bool impression = false;
    // One matching call among those recorded is enough. Its level is 3, the level now waiting, not
    // level 2 that was just won.
    for (const auto& call : Game::Managers::AnalyticsManager::Instance()->Calls())
        impression |=
            call.Name == "InterstitialImpression" && call.Source == "level_complete" && call.Level == 3;
    EXPECT_TRUE(impression);

    // The next tap on open space starts the level as before.
    touch.Down(0, {270.f, 400.f});
    RunUntil([] { return false; }, 2);
    touch.Up(0, {270.f, 400.f});
    EXPECT_TRUE(RunUntil([&] { return State() == GameState::Level; }, 10));
}

TEST_F(AdsFlowTest, TheOpeningScenesMessageBannerShowsOverTheGame) {
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::GameView; }, 300));
    Game::UI::InfoText* info = Game::UI::InfoText::Instance.Get();
    ASSERT_NE(info, nullptr) << "the opening scene placed the banner";
    EXPECT_FALSE(info->GetGameObject().ActiveSelf()) << "hidden until a message comes";
    info->Show(Game::UI::InfoText::Type::NoRewarded);
    RunUntil([] { return false; }, 6);
    EXPECT_TRUE(info->GetGameObject().ActiveInHierarchy());
    auto* text = info->GetGameObject().GetComponentInChildren<Engine::UI::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Video can't be loaded at this time.");
    // The banner's canvas must beat the highest order of the others. Its own canvas is left out,
    // since nothing is greater than itself, and so is the transition's.
    int highest = 0;
    for (Engine::UI::Canvas* canvas : world->FindObjectsOfType<Engine::UI::Canvas>())
        if (canvas->GetGameObject().Name() != "TransitionCanvas" &&
            canvas->GetGameObject().Name() != "InfoTextCanvas")
            highest = std::max(highest, canvas->SortOrder);
    // The banner sits below its canvas in the hierarchy, so the canvas is looked up on the root
    // object.
    auto* own = info->GetTransform().Root().GetGameObject().GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_GT(own->SortOrder, highest) << "above every screen";
    // With the 6 frames above this makes 51 frames, or 1.7 s since Show, past the 1.3 s the banner
    // stays.
    RunUntil([] { return false; }, 45);
    EXPECT_FALSE(info->GetGameObject().ActiveSelf()) << "gone after 1.3 s";
}

} // namespace
