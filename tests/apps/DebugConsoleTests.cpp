// The debug console in the real scenes, headless: the level jump, the coin
// value, deleting the player, ending a level, reloading, the inspector's one
// instance, and presses on the open console kept from the game.

#include "Scenes/OpeningScene.h"
#include "TestFolder.h"
#include "data/ClientEnvironment.h"
#include "data/PrefsManager.h"
#include "data/UserDataManager.h"
#include "debug/DebugConsole.h"
#include "debug/DebugOptionRegistry.h"
#include "debug/DebugRuntimeInspector.h"
#include "debug/GameDebugController.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "services/AnalyticsManager.h"
#include "services/RatingHelper.h"
#include "ui/PauseMenu.h"

#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Game::Debug::DebugConsole;
using Game::Debug::DebugOptionRegistry;
using Game::Debug::DebugRuntimeInspector;
using Game::Debug::GameDebugController;
using Game::Managers::GameState;

// Tests work on real scenes and act in two ways: through the console's options, as a tester would,
// or by calling GameDebugController directly. Saved() then reads what reached storage, and
// gameLoads tells one game scene from the next.
class DebugConsoleGameTest : public ::testing::Test {
protected:
    DebugConsoleGameTest() {
        _dir = TestSupport::TestFolder("hallpass-debug-" +
                                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        Engine::Platform::SetPersistentDataPath(_dir.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("debug-test-device"); });
        Engine::Screen::Set(540, 960, 0.f);
    }
    ~DebugConsoleGameTest() override {
        // The scene callback holds `this`, and the world uses the data folder, so the world goes
        // before either of them.
        world.reset();
        Engine::Platform::SetDeviceIdentifierOverride({});
        Game::Managers::AnalyticsManager::Shutdown();
        std::filesystem::remove_all(_dir);
    }

    // A start of the application (a later call: the next start, same data folder).
    void Start(bool loadGame = true) {
        world.reset();
        Engine::Random::Seed(1);
        Helpers::Utils::RatingHelper::ResetCount();
        // The count belongs to one start, so the numbers given to UntilStartScreen begin at 1
        // again after each call.
        gameLoads = 0;
        world = std::make_unique<Engine::World>();
        world->SetDeterministicClock(true);
        Content::Scenes::OpeningOptions options;
        options.loadGame = loadGame;
        Content::Scenes::RegisterScenes(*world, options);
        // Adds 1 when the loaded scene is "Game" and 0 for others. It is hooked up before the
        // first scene is loaded, so no load is missed.
        world->sceneLoaded.push_back([this](Engine::Scene& scene) { gameLoads += scene.Name() == "Game"; });
        world->LoadSceneImmediate("Opening");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world->Step(1.f / 30.f);
    }
    // The default limit of 600 frames is 20 s of game time. The last check comes after the final
    // step, so success on that frame still counts.
    template <class F> bool RunUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            world->Step(1.f / 30.f);
        return done();
    }
    // The container pointer is static and says nothing about which run set it; the load count
    // makes sure that this run has loaded a game scene.
    Game::Managers::GameStateManager* States() {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        return c && gameLoads > 0 ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
    }
    // Without a state machine this gives FailView, a state that no test here waits for, so a wait
    // cannot end too early.
    GameState State() { return States() ? States()->CurrentState() : GameState::FailView; }
    // Waits for the `load`-th game scene (counted from the start) to show its start screen.
    void UntilStartScreen(int load = 1) {
        // The state alone is not enough: just after a reload is asked for, the old scene still
        // shows its start screen. The load count keeps the wait going until the new scene is
        // there.
        ASSERT_TRUE(RunUntil([&] { return gameLoads >= load && State() == GameState::GameView; }))
            << "game scene " << load << " never showed its start screen";
    }
    int LevelPlayed() {
        auto* lm = world->FindObjectOfType<Game::Managers::LevelManager>();
        return lm && lm->CurrentLevelData ? lm->CurrentLevelData->Level : 0;
    }
    // The service lives in the project container, so it outlasts changes of scene, but a reference
    // to it is good only until the next Start.
    Helpers::User::UserDataManager& User() {
        return world->ProjectContainer().Resolve<Helpers::User::UserDataManager>();
    }
    // A fresh PrefsManager reads the stored progress, apart from the copy that UserDataManager
    // holds in memory. The result can be null when nothing is stored, as after a deletion.
    std::shared_ptr<Helpers::User::UserProgress> Saved() {
        auto* env = world->FindObjectOfType<Helpers::Config::ClientEnvironment>(true);
        Helpers::User::PrefsManager prefs(*env);
        return prefs.LoadUserData();
    }
    const DebugOptionRegistry& Options() { return DebugOptionRegistry::Main(); }
    // A press of the mouse (finger 0 on desktop) at `at`, pixels from the lower-left corner.
    void Press(Engine::Vector2 at, Engine::Vector2 releaseAt) {
        // The pointer is moved before the button goes down, so the press begins at `at`. Two
        // frames pass before the move and two before the release; a different release point makes
        // this a drag.
        auto& input = Engine::InputSystem::Of(*world);
        input.MouseMove(at);
        input.MouseButtonEvent(Engine::MouseButton::Left, true);
        Frames(2);
        input.MouseMove(releaseAt);
        Frames(2);
        input.MouseButtonEvent(Engine::MouseButton::Left, false);
        Frames(3);
    }
    // Key down and key up get a frame each, so the game sees a whole press and the next one counts
    // as new.
    void Key(Engine::Key key) {
        Engine::InputSystem::Of(*world).KeyEvent(key, true);
        Frames(1);
        Engine::InputSystem::Of(*world).KeyEvent(key, false);
        Frames(1);
    }

    std::unique_ptr<Engine::World> world;
    int gameLoads = 0;

private:
    std::filesystem::path _dir;
};

TEST_F(DebugConsoleGameTest, LoadLevelZeroDoesNothingAndLevelFiveIsSavedAndPlayed) {
    Start();
    UntilStartScreen();
    ASSERT_EQ(LevelPlayed(), 1);

    // The field is filled first and the button pressed after it, as in the console; the direct
    // call below then tries the same refusal without the option in between.
    Options().SetNumber("Level", "Level", 0);
    Options().Press("Level", "LoadLevel");
    GameDebugController::LoadLevel(0);
    // A reload would not show at once, so a second of frames passes before the count is taken.
    Frames(30);
    EXPECT_EQ(gameLoads, 1) << "level 0 reloads nothing";
    EXPECT_EQ(User().Progress->Level, 1);

    Options().SetNumber("Level", "Level", 5);
    Options().Press("Level", "LoadLevel");
    // Waits for the second game scene: the first came from the start, this one from the level
    // jump.
    UntilStartScreen(2);
    EXPECT_EQ(LevelPlayed(), 5);
    EXPECT_EQ(Saved()->Level, 5);

    Start(); // and the next start agrees
    UntilStartScreen();
    EXPECT_EQ(LevelPlayed(), 5);
}

TEST_F(DebugConsoleGameTest, WritingTheCoinValueEarnsOrSpendsTheDifferenceAndSavesIt) {
    struct Case {
        std::int32_t balance, target, expected;
        const char* call; // the analytics call made, or "" for none
        std::int64_t amount;
    };
    // The amount is the difference between balance and target: 800 to 500 spends 300. A negative
    // target counts as 0, so 300 to -50 spends 300, not 350, and equal values make no call.
    const Case cases[] = {
        {800, 500, 500, "CoinSpent", 300},
        {0, 250, 250, "CoinEarned", 250},
        {300, 300, 300, "", 0},
        {300, -50, 0, "CoinSpent", 300},
    };
    Start();
    UntilStartScreen();
    // No expected balance is negative, so -1 means that nothing was announced.
    std::int32_t announced = -1;
    User().CoinAmountChanged += [&](std::int32_t v) { announced = v; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " -> " + std::to_string(c.target));
        // Written straight into the progress, so setting up a case makes no analytics call and no
        // announcement of its own.
        User().Progress->CoinAmount = c.balance;
        auto* analytics = Game::Managers::AnalyticsManager::Instance();
        // Setting up the player and earlier cases may have recorded calls; only those made by this
        // change should be counted.
        analytics->ClearCalls();
        announced = -1;
        Options().SetNumber("User", "CoinAmount", c.target);
        Frames(1);
        EXPECT_EQ(User().Progress->CoinAmount, c.expected);
        // Reading the option gives the balance really reached, so after -50 it shows 0.
        EXPECT_DOUBLE_EQ(Options().Number("User", "CoinAmount"), c.expected);
        std::string made;
        std::int64_t amount = 0;
        for (const auto& call : analytics->Calls())
            if (call.Name == "CoinSpent" || call.Name == "CoinEarned") {
                made = call.Name;
                amount = call.Amount;
                EXPECT_EQ(call.Source, "debug");
            }
        EXPECT_EQ(made, c.call);
        EXPECT_EQ(amount, c.amount);
        // When balance and target are equal no coins move, so there is no announcement or save to
        // check.
        if (*c.call) {
            EXPECT_EQ(announced, c.expected) << "the coin displays hear of it";
            EXPECT_EQ(Saved()->CoinAmount, c.expected) << "written at the end of the frame";
        }
    }
}

TEST_F(DebugConsoleGameTest, DeleteUserDataGivesANewPlayerNowAndOnTheNextStart) {
    Start();
    UntilStartScreen();
    GameDebugController::SetCoinAmount(700);
    GameDebugController::LoadLevel(4);
    UntilStartScreen(2);
    ASSERT_EQ(Saved()->Level, 4);

    // A change of this very frame waits to be written when the tester deletes the player.
    GameDebugController::SetCoinAmount(900);
    // Confirms that a save is still pending, since the deletion has to win over it: written
    // afterwards, it would bring back level 4 with 900 coins.
    ASSERT_TRUE(User().WillSaveNextFrame());
    Options().Press("User", "Delete User Data");
    // The third game scene: the start loaded the first, the jump to level 4 the second, and the
    // deletion reloads it.
    UntilStartScreen(3);
    EXPECT_EQ(User().Progress->Level, 1);
    EXPECT_EQ(User().Progress->CoinAmount, 0);
    EXPECT_EQ(LevelPlayed(), 1) << "the game scene was reloaded for the new player";
    // Asserted before it is used, because Saved() can return null.
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->Level, 1) << "the old progress was not written back";
    EXPECT_EQ(Saved()->CoinAmount, 0);

    Start();
    UntilStartScreen();
    EXPECT_EQ(LevelPlayed(), 1);
    EXPECT_EQ(User().Progress->CoinAmount, 0);
}

TEST_F(DebugConsoleGameTest, EndLevelActsOnlyWhileALevelIsPlayed) {
    Start();
    UntilStartScreen();
    auto* analytics = Game::Managers::AnalyticsManager::Instance();
    analytics->ClearCalls();
    Options().Press("Level", "EndLevel"); // on the start screen
    // Three seconds, so that a level ending late would still be caught by the checks that follow.
    Frames(90);
    EXPECT_EQ(State(), GameState::GameView);
    EXPECT_EQ(User().Progress->Level, 1) << "no level advanced";
    EXPECT_EQ(User().Progress->CoinAmount, 0) << "nothing paid";

    Press({270.f, 400.f}, {270.f, 400.f}); // open floor: the level starts
    ASSERT_EQ(State(), GameState::Level);
    // Both calls fall in the same frame, with no step between them, so the second meets a level
    // that is already ending.
    GameDebugController::EndLevel();
    GameDebugController::EndLevel(); // the hand has stopped: a second press does nothing more
    // The success view comes some frames after the hand stops; up to 5 s are allowed for it.
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::SuccessView; }, 150))
        << "the level still completes: its completion handler was not used up";
    EXPECT_EQ(User().Progress->Level, 2);
    EXPECT_EQ(User().Progress->CoinAmount, 100) << "paid once";
}

TEST_F(DebugConsoleGameTest, ReloadFromTheOpeningSceneLoadsTheGameWithOneSetOfServices) {
    // The boot runs but does not go on to the game, so the game scene can only come from the
    // console's Reload.
    Start(/*loadGame=*/false);
    // The boot brings the player data up after its first loading-bar step.
    ASSERT_TRUE(RunUntil([&] { return User().IsUserDataLoaded(); }));
    ASSERT_EQ(gameLoads, 0);
    // Kept to compare addresses: a second set of services would put a different object behind
    // User().
    auto* user = &User();
    Options().Press("Level", "Reload");
    UntilStartScreen();
    EXPECT_EQ(&User(), user) << "the same player data service";
    // Counts inactive objects as well, so a hidden duplicate brought in by the game scene would be
    // noticed.
    EXPECT_EQ(world->FindObjectsOfType<Helpers::Config::ClientEnvironment>(true).size(), 1u);
    // The first reload left from the opening scene; this one leaves from the game scene and must
    // not add a second set either.
    GameDebugController::Reload();
    UntilStartScreen(2);
    EXPECT_EQ(world->FindObjectsOfType<Helpers::Config::ClientEnvironment>(true).size(), 1u);
    EXPECT_EQ(world->FindObjectsOfType<DebugConsole>(true).size(), 1u);
}

TEST_F(DebugConsoleGameTest, TheInspectorHasOneInstanceThatShowsHidesAndSurvivesReloads) {
    Start();
    UntilStartScreen();
    DebugRuntimeInspector* inspector = DebugRuntimeInspector::Instance;
    ASSERT_NE(inspector, nullptr);
    EXPECT_EQ(inspector->GetGameObject().Name(), "RuntimeInspector");
    EXPECT_FALSE(inspector->GetGameObject().ActiveSelf()) << "made hidden";

    Engine::GameObject::Create("Second").AddComponent<DebugRuntimeInspector>();
    // The newcomer is removed within a frame, so one passes before the objects are counted.
    Frames(1);
    EXPECT_EQ(DebugRuntimeInspector::Instance, inspector);
    // `true` is needed here: the instance that stays is hidden and would not be counted otherwise.
    EXPECT_EQ(world->FindObjectsOfType<DebugRuntimeInspector>(true).size(), 1u)
        << "the second destroyed itself";

    Options().Press("Runtime Inspector", "Show");
    // Show and Hide take effect within the call, so no frame is stepped before the checks.
    EXPECT_TRUE(inspector->GetGameObject().ActiveSelf());
    GameDebugController::Reload();
    UntilStartScreen(2);
    EXPECT_EQ(DebugRuntimeInspector::Instance, inspector) << "kept across the scene load";
    inspector->Close();
    EXPECT_FALSE(inspector->GetGameObject().ActiveSelf());
    // Shown again first, so that Hide has something to do and is tested apart from Close.
    Options().Press("Runtime Inspector", "Show");
    Options().Press("Runtime Inspector", "Hide");
    EXPECT_FALSE(inspector->GetGameObject().ActiveSelf());
}

TEST_F(DebugConsoleGameTest, PressesOnTheOpenConsoleNeverStartTheLevel) {
    Start();
    UntilStartScreen();
    DebugConsole& console = *DebugConsole::Instance;
    EXPECT_FALSE(console.IsOpen()) << "closed until asked";
    Key(Engine::Key::F1);
    ASSERT_TRUE(console.IsOpen());

    const Engine::Vector2 onConsole{270.f, 860.f}; // in the console's window near the top
    Press(onConsole, onConsole);
    EXPECT_EQ(State(), GameState::GameView) << "a click on the console";
    // The press begins on the console and ends on open floor, so the level must not start from the
    // release either.
    Press(onConsole, {270.f, 300.f});
    EXPECT_EQ(State(), GameState::GameView) << "a drag from the console onto the floor";

    Key(Engine::Key::Escape);
    EXPECT_FALSE(console.IsOpen()) << "Esc closes the console first";
    auto* pause = world->FindObjectOfType<Game::Views::PauseMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->Paused()) << "and does not pause as well";
    // The same key opens and closes the console. It is left closed, as the last press needs.
    Key(Engine::Key::Backquote);
    EXPECT_TRUE(console.IsOpen());
    Key(Engine::Key::Backquote);
    EXPECT_FALSE(console.IsOpen());

    // This repeats the first click at the same point, which shows that it was the console that
    // held the earlier presses back, not a dead spot on the screen.
    Press(onConsole, onConsole);
    EXPECT_EQ(State(), GameState::Level) << "with the console closed the same press starts the level";
}

} // namespace
