// The vertical slice end to end, headless: the real scenes, played by the bot
// through the touch path, from an empty data folder.

#include "Autoplay.h"
#include "BotShop.h"
#include "Rooms/RoomBuilder.h"
#include "Scenes/OpeningScene.h"
#include "TestFolder.h"
#include "TouchDriver.h"
#include "data/ConfigData.h"
#include "data/PrefsManager.h"
#include "data/UserDataManager.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/TransitionCanvas.h"
#include "gameplay/CameraController.h"
#include "gameplay/HandAccessoryParent.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/StealAnimationsHandler.h"
#include "gameplay/StealBehaviour.h"
#include "level/LevelData.h"
#include "level/LevelDataManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/RatingHelper.h"
#include "ui/ButtonBase.h"
#include "ui/LevelLoadFailView.h"
#include "ui/ShopView.h"

#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/RectTransform.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Game::Managers::GameState;

// Fixture for the slice tests. The constructor does the whole setup and loads "Opening" but steps
// no frame, so a test body can still add a bot or subscribe to events before the game moves. From
// then on time passes only through Step, mostly by way of RunUntil, while the state handler fills
// `states` in the background.
class SliceTest : public ::testing::Test {
protected:
    // Level 0 means no save is written, so the game starts from an empty folder.
    SliceTest() : SliceTest(0) {}
    // `savedLevel` > 0: the data folder starts with a player at that level.
    explicit SliceTest(int savedLevel) {
        // The test's name is part of the folder name, so two tests of this fixture do not delete
        // each other's save. current_test_info() is already set here because gtest constructs the
        // fixture anew for each test.
        _dir = TestSupport::TestFolder("hallpass-slice-" +
                                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was aborted never reached the destructor; its leftover save would make the
        // game start at a later level.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // Set before WriteSave and before the scene load, so that the prepared save and the game
        // use the same folder.
        Engine::Platform::SetPersistentDataPath(_dir.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("slice-test-device"); });
        Engine::Screen::Set(540, 960, 0.f);
        Engine::Random::Seed(1);
        // The count is static and outlives a test, while the tests compare it with absolute values
        // such as 0 and 1.
        Helpers::Utils::RatingHelper::ResetCount();
        if (savedLevel > 0)
            WriteSave(savedLevel);
        world = std::make_unique<Engine::World>();
        world->SetDeterministicClock(true);
        Content::Scenes::RegisterScenes(*world, {});
        // Subscribed before the first scene load, so that even the first change, to LevelLoad, is
        // recorded. The callback runs for "Opening" as well, hence the check of the name.
        world->sceneLoaded.push_back([this](Engine::Scene& scene) {
            if (scene.Name() != "Game")
                return;
            auto* gsm = scene.GetContainer().TryResolve<Game::Managers::GameStateManager>();
            ASSERT_NE(gsm, nullptr);
            gsm->OnStateChanged +=
                {this, [this](GameState s) {
                     auto* overlay = world->FindObjectOfType<SceneUtils::TransitionCanvas>(true);
                     // Worked out inside the state event, because the overlay fades and a later
                     // look would give another answer. An overlay still fading, at alpha 0.9 for
                     // example, counts as not covering.
                     const bool covered = overlay && overlay->GetGameObject().ActiveSelf() &&
                                          overlay->Image() && overlay->Image()->Alpha() >= 1.f;
                     states.push_back({s, covered});
                 }};
        });
        world->LoadSceneImmediate("Opening");
    }
    ~SliceTest() override {
        // The world goes first, while the folder, the analytics and `states` still exist. Left to
        // the member destructors it would go after `states`, which is declared later and so
        // destroyed earlier, and the state handler could then write into a dead vector.
        world.reset();
        Engine::Platform::SetDeviceIdentifierOverride({});
        Game::Managers::AnalyticsManager::Shutdown();
        std::filesystem::remove_all(_dir);
    }

    // Gives null as long as no main container exists, for example before the game scene is
    // composed, so tests step some frames first and check the result.
    template <class T> T* Service() {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        return c ? c->TryResolve<T>() : nullptr;
    }
    // Steps until `done` or `limit` frames; returns the frames stepped.
    template <class F> int RunUntil(F done, int limit) {
        int frames = 0;
        // `done` is asked before each step, so a condition that already holds costs no frame.
        // Reaching the limit is not reported as a failure; the callers assert the outcome
        // themselves. A `done` that returns false makes this a plain wait: a limit of 60 is 60
        // steps of 1/30 s, 2 s of game time.
        while (frames < limit && !done()) {
            world->Step(1.f / 30.f);
            ++frames;
        }
        return frames;
    }

    // Writes the save through the game's own PrefsManager, in a scratch world that is gone before
    // the tested one is created.
    static void WriteSave(int level) {
        Engine::World scratch;
        auto& env = Engine::GameObject::Create("env").AddComponent<Helpers::Config::ClientEnvironment>(
            Helpers::Config::EnvironmentType::Local);
        Helpers::User::PrefsManager prefs(env);
        Helpers::User::UserProgress progress;
        progress.Level = level;
        // The shop test counts on this sum: 500 less 300 for the watch leaves 200.
        progress.CoinAmount = 500;
        prefs.SaveUserData(progress);
    }
    // Plays until `levels` more levels are won, and until the next start screen shows.
    void WinLevels(HallPass::AutoplayBot& bot, int levels) {
        // Counted from the wins so far, so calls can follow one another: after one win, a call
        // with 1 waits for the second.
        const int target = bot.LevelsWon() + levels;
        RunUntil(
            [&] {
                // Both parts are needed. The win count alone would stop before the next level is
                // loaded, and the state alone would be true at once when called on a start screen.
                return bot.LevelsWon() >= target && !states.empty() &&
                       states.back().state == GameState::GameView;
            },
            6000);
        ASSERT_GE(bot.LevelsWon(), target);
    }

    // One entry per state change, in order, with `covered` as it was at that moment. The last
    // entry is therefore the current state.
    struct Change {
        GameState state;
        bool covered;
    };
    std::unique_ptr<Engine::World> world;
    std::vector<Change> states;

private:
    std::filesystem::path _dir;
};

TEST_F(SliceTest, TheBotWinsTheFirstClassroomAndTheSaveFileHoldsLevelTwo) {
    HallPass::AutoplayBot bot(*world);
    // A Ref turns false once its object is destroyed, which a raw pointer would not show. It has
    // to be taken during play, since the room is expected to be gone by the time of the checks.
    Engine::Ref<Game::Level::Room> room;
    RunUntil(
        [&] {
            if (auto* lm = world->FindObjectOfType<Game::Managers::LevelManager>();
                lm && lm->CurrentLevelData && !room)
                room = lm->CurrentLevelData->RoomInstance;
            // The few extra frames let the success state be entered and the win be booked, yet end
            // before level 2 loads: the checks below still expect level 1 and exactly four state
            // changes.
            return bot.LevelsWon() >= 1 && bot.FramesSinceWin() > 3;
        },
        3000);
    ASSERT_EQ(bot.LevelsWon(), 1) << "the bot did not win level 1";
    ASSERT_FALSE(bot.Failed());

    // Level 1 is a classroom with two items; both were stolen.
    auto* lm = world->FindObjectOfType<Game::Managers::LevelManager>();
    ASSERT_TRUE(lm && lm->CurrentLevelData);
    EXPECT_EQ(lm->CurrentLevelData->Level, 1);
    EXPECT_EQ(lm->CurrentLevelData->StolenItems.size(), 2u);
    EXPECT_FALSE(room) << "the room is destroyed on entering the success state";

    // LevelLoad, GameView (uncovered, at start), Level (the first touch), SuccessView under the overlay.
    std::vector<GameState> order;
    for (const auto& c : states)
        order.push_back(c.state);
    EXPECT_EQ(order, (std::vector<GameState>{GameState::LevelLoad, GameState::GameView, GameState::Level,
                                             GameState::SuccessView}));
    // An ASSERT, since the next lines index into the list.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_TRUE(states[3].covered) << "SuccessView is entered while the overlay covers the screen";
    EXPECT_FALSE(states[2].covered);

    // The level was booked: 100 coins with "level_complete", and level 2 saved.
    auto* analytics = Game::Managers::AnalyticsManager::Instance();
    ASSERT_NE(analytics, nullptr);
    bool credited = false;
    for (const auto& call : analytics->Calls())
        credited |= call.Name == "CoinEarned" && call.Amount == 100 && call.Source == "level_complete";
    EXPECT_TRUE(credited);
    auto* user = Service<Helpers::User::UserDataManager>();
    ASSERT_TRUE(user && user->Progress);
    EXPECT_EQ(user->Progress->Level, 2);
    // The empty folder means a start from 0 coins, so 100 is the reward of this one win.
    EXPECT_EQ(user->Progress->CoinAmount, 100);

    Helpers::Config::ClientEnvironment* environment =
        world->FindObjectOfType<Helpers::Config::ClientEnvironment>(true);
    ASSERT_NE(environment, nullptr);
    // A second PrefsManager reads the save back, so the values come from what was stored and not
    // from the Progress object in memory.
    Helpers::User::PrefsManager prefs(*environment);
    auto saved = prefs.LoadUserData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Level, 2);
    EXPECT_EQ(saved->CoinAmount, 100);

    // Level 1 shows no rating request and no interstitial; the banner was asked for on the first frame.
    auto* ads = Service<Helpers::Ads::AdManager>();
    ASSERT_NE(ads, nullptr);
    // The whole list is compared, so any other ad request up to this point would fail the test
    // too.
    EXPECT_EQ(ads->Requests(), (std::vector<std::string>{"banner"}));
}

TEST_F(SliceTest, LevelsWithoutTheirRoomPlayAClassroomAndTheGameGoesOn) {
    HallPass::AutoplayBot bot(*world);
    // 20000 frames are about 11 minutes of game time, shared by the four levels.
    RunUntil([&] { return bot.LevelsWon() >= 4; }, 20000);
    EXPECT_EQ(bot.LevelsWon(), 4) << "level 4 names a room kind with no template; it must still be playable";
    EXPECT_FALSE(bot.Failed());
}

TEST_F(SliceTest, OneStealRaisesItsEventsInOrder) {
    HallPass::AutoplayBot bot(*world);
    // The player exists only once the game scene is loaded. The handlers below must be attached
    // before the bot reaches its first item, or early events would be missed.
    RunUntil([&] { return world->FindObjectOfType<Game::Components::Player>() != nullptr; }, 60);
    auto* player = world->FindObjectOfType<Game::Components::Player>();
    ASSERT_NE(player, nullptr);
    auto* steal = player->GetGameObject().GetComponent<Game::Components::StealBehaviour>();
    auto* handler = world->FindObjectOfType<Game::Components::StealAnimationsHandler>(true);
    auto* cameras = world->FindObjectOfType<Game::Components::CameraController>();
    ASSERT_TRUE(steal && handler && cameras);
    std::vector<std::string> events;
    steal->ItemTriggerStateChanged +=
        [&](bool on, Engine::Transform*) { events.push_back(on ? "timer on" : "timer off"); };
    steal->StealStarted += [&](Engine::Transform* pos) {
        events.push_back(pos ? "steal started" : "steal started (no position)");
    };
    handler->PlacedInBagEvent += [&] { events.push_back("placed in bag"); };
    handler->AnimEndedEvent += [&] { events.push_back("anim ended"); };
    steal->StealEnded += [&](Game::Level::ItemType) {
        // The text is put together inside the event, so it records whether the steal was still
        // running and which camera was active at the very moment StealEnded was raised.
        events.push_back(std::string("steal ended") + (steal->IsStealing() ? ", still stealing" : "") +
                         (cameras->ActiveCamera() == cameras->FollowCam() ? ", follow camera back" : ""));
    };
    // rfind with position 0 tests for a prefix, so the wait ends whatever suffixes were added. It
    // ends at the first steal, which keeps the events of the level's second item out of the list.
    RunUntil([&] { return !events.empty() && events.back().rfind("steal ended", 0) == 0; }, 2000);
    EXPECT_EQ(events,
              (std::vector<std::string>{"timer on", "timer off", "steal started", "placed in bag",
                                        "anim ended", "steal ended, still stealing, follow camera back"}));
    // IsStealing is still true while StealEnded is raised; one more frame has to clear it.
    world->Step(1.f / 30.f);
    EXPECT_FALSE(steal->IsStealing());
}

TEST_F(SliceTest, RatingAtLevelTwoAndInterstitialsFromLevelThreeAfterAWin) {
    // The plain claim: no rewarded video among the requests looked at here.
    HallPass::AutoplayBot bot(*world, HallPass::ClaimChoice::Plain);
    RunUntil([&] { return !states.empty() && states.back().state == GameState::GameView; }, 60);
    auto* ads = Service<Helpers::Ads::AdManager>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(Helpers::Utils::RatingHelper::RequestCount(), 0);
    WinLevels(bot, 1); // level 2's start screen
    EXPECT_EQ(Helpers::Utils::RatingHelper::RequestCount(), 1);
    EXPECT_EQ(ads->Requests(), (std::vector<std::string>{"banner"}));
    WinLevels(bot, 1); // level 3's start screen, one win in this run
    // Still 1: reaching level 3 must not ask for a rating again.
    EXPECT_EQ(Helpers::Utils::RatingHelper::RequestCount(), 1);
    // Requests() accumulates over the run, so the single "banner" also shows that it is not
    // requested anew for each level.
    EXPECT_EQ(ads->Requests(), (std::vector<std::string>{"banner", "interstitial:level_complete"}));
}

class SliceFromLevelSevenTest : public SliceTest {
protected:
    SliceFromLevelSevenTest() : SliceTest(7) {}
};

TEST_F(SliceFromLevelSevenTest, NoInterstitialBeforeTheFirstWinOfTheRun) {
    HallPass::AutoplayBot bot(*world, HallPass::ClaimChoice::Plain);
    RunUntil([&] { return !states.empty() && states.back().state == GameState::GameView; }, 60);
    auto* ads = Service<Helpers::Ads::AdManager>();
    auto* lm = world->FindObjectOfType<Game::Managers::LevelManager>();
    ASSERT_TRUE(ads && lm && lm->CurrentLevelData);
    EXPECT_EQ(lm->CurrentLevelData->Level, 7);
    // Level 7 is past the level from which interstitials are shown, so only the missing win in
    // this run holds the request back.
    EXPECT_EQ(ads->Requests(), (std::vector<std::string>{"banner"}));
    WinLevels(bot, 1);
    EXPECT_EQ(lm->CurrentLevelData->Level, 8);
    EXPECT_EQ(ads->Requests(), (std::vector<std::string>{"banner", "interstitial:level_complete"}));
}

TEST_F(SliceTest, ATouchOnTheShopButtonOpensTheShopAndDoesNotStartTheLevel) {
    // No bot here: it would touch the screen itself and start the level.
    RunUntil([&] { return !states.empty() && states.back().state == GameState::GameView; }, 60);
    RunUntil([] { return false; }, 10); // the overlay fades out
    auto* shop = world->FindObjectOfType<Game::UI::ShopView>(true);
    ASSERT_NE(shop, nullptr);
    HallPass::TouchDriver touch(*world);
    // The shop button: top right, 75 x 220 points in from the corner on a 540 x 960 screen.
    const Engine::Vector2 shopButton{540.f - 75.f, 960.f - 220.f};
    touch.Down(0, shopButton);
    // The finger stays down for two frames, so that press and release fall into different frames.
    RunUntil([] { return false; }, 2);
    touch.Up(0, shopButton);
    RunUntil([] { return false; }, 2);
    EXPECT_TRUE(shop->IsShown());
    EXPECT_EQ(states.back().state, GameState::GameView) << "the touch on the button did not start the level";

    // Touches in the shop do not start it either; the close button hides the shop.
    ASSERT_NE(shop->CloseButton(), nullptr);
    const Engine::Vector2 closeButton = HallPass::ScreenCenter(
        *shop->CloseButton()->GetGameObject().GetComponent<Engine::UI::RectTransform>());
    touch.Down(0, closeButton);
    RunUntil([] { return false; }, 2);
    touch.Up(0, closeButton);
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(shop->IsShown());
    EXPECT_EQ(states.back().state, GameState::GameView);

    // The counterpart to the checks above: from the same state, a touch on open space does start
    // the level. No release is sent, as the press alone is enough.
    touch.Down(0, {270.f, 400.f}); // open space
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(states.back().state, GameState::Level);
}

TEST_F(SliceTest, CompletedTwiceInOneLevelBooksItOnce) {
    RunUntil([&] { return !states.empty() && states.back().state == GameState::GameView; }, 60);
    auto* player = world->FindObjectOfType<Game::Components::Player>();
    auto* user = Service<Helpers::User::UserDataManager>();
    ASSERT_TRUE(player && user);
    // Raised directly and twice with no frame between. A second booking would give level 3 and 200
    // coins.
    player->Completed.SafeInvoke();
    player->Completed.SafeInvoke();
    EXPECT_EQ(user->Progress->Level, 2);
    EXPECT_EQ(user->Progress->CoinAmount, 100);
}

// A level list whose only level names a room kind the game has no template of
// (set up as the game scene is composed): the state change stops at LevelLoad
// with the cause on screen, and the offered built-in list plays level 1.
class SliceWithoutTheRoomTest : public SliceTest {
protected:
    SliceWithoutTheRoomTest() {
        // The base constructor has loaded only "Opening" by now, so this is still in time for
        // "Game". It runs after the base's callback, which was added first.
        world->sceneLoaded.push_back([](Engine::Scene& scene) {
            if (scene.Name() != "Game")
                return;
            auto* levels = scene.GetContainer().TryResolve<Game::Level::LevelDataManager>();
            ASSERT_NE(levels, nullptr);
            auto entry = std::make_shared<Game::Level::LevelContentData>();
            entry->Level = 1;
            entry->RoomType = Game::Level::RoomType::Toilet;
            entry->Items = {{Game::Level::ItemType::Mirror, 1}};
            auto config = std::make_shared<Game::Config::ConfigData>();
            config->ContentData = {entry};
            levels->SetConfig(config);
            // The classroom template is kept because the built-in list needs it for level 1 later;
            // only the Toilet room asked for above has no match.
            std::vector<std::shared_ptr<const Game::Level::RoomTemplate>> classroomOnly;
            for (auto& t : Content::Rooms::LoadRoomTemplates())
                if (t->Type == Game::Level::RoomType::Classroom)
                    classroomOnly.push_back(t);
            levels->Initialize(classroomOnly);
        });
    }
};

TEST_F(SliceWithoutTheRoomTest, StopsAtLevelLoadAndTheOfferedBuiltInListPlaysLevelOne) {
    RunUntil([&] { return !states.empty(); }, 120);
    // Ten more frames give a start screen that should not come the chance to show up in `states`.
    RunUntil([] { return false; }, 10);
    std::vector<GameState> order;
    for (const auto& c : states)
        order.push_back(c.state);
    EXPECT_EQ(order, std::vector<GameState>{GameState::LevelLoad}) << "no start screen with nothing to play";
    auto* gsm = Service<Game::Managers::GameStateManager>();
    ASSERT_NE(gsm, nullptr);
    EXPECT_NE(gsm->LevelLoadFailure().find("No room template of kind Toilet for level 1"), std::string::npos)
        << gsm->LevelLoadFailure();
    auto* view = world->FindObjectOfType<Game::Views::LevelLoadFailView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsShown());

    auto* button = view->GetGameObject().GetComponentInChildren<Game::UI::ButtonBase>(true);
    ASSERT_NE(button, nullptr);
    // Raised on the button itself instead of through a touch. No frame is stepped before the
    // checks, so the reload and the change to GameView must happen within the click.
    button->OnClickEvent.SafeInvoke();
    EXPECT_EQ(gsm->CurrentState(), GameState::GameView);
    EXPECT_FALSE(view->IsShown());
    auto* lm = world->FindObjectOfType<Game::Managers::LevelManager>();
    ASSERT_TRUE(lm && lm->CurrentLevelData && lm->CurrentLevelData->RoomInstance);
    EXPECT_EQ(lm->CurrentLevelData->Level, 1);
    EXPECT_EQ(lm->CurrentLevelData->LevelContentData->RoomType, Game::Level::RoomType::Classroom);
}

} // namespace

// Spending, played by the bot: the shop on the start screen, the progress screen after wins.
namespace {

class SliceFromLevelTwoTest : public SliceTest {
protected:
    SliceFromLevelTwoTest() : SliceTest(2) {} // 500 coins
    // Reads the save anew on each call and returns the record with this id, or null if there is no
    // save or no such record.
    std::shared_ptr<Helpers::User::ShopItemData> Saved(const char* id) {
        Helpers::Config::ClientEnvironment* environment =
            world->FindObjectOfType<Helpers::Config::ClientEnvironment>(true);
        Helpers::User::PrefsManager prefs(*environment);
        auto saved = prefs.LoadUserData();
        if (!saved)
            return nullptr;
        // Kept so that a test can also look at the rest of the save, such as the coins. It holds
        // what the latest successful read returned.
        _saved = saved;
        for (const auto& d : saved->ShopItemDatas)
            if (d->Id == id)
                return d;
        return nullptr;
    }
    std::shared_ptr<Helpers::User::UserProgress> _saved;
};

TEST_F(SliceFromLevelTwoTest, TheBotBuysTheCheapestAffordableCoinAccessoryBeforeStartingTheLevel) {
    HallPass::AutoplayBot bot(*world);
    // Set before the first frame, so the bot already knows its choice when the start screen
    // appears.
    bot.Shop().Set(HallPass::BotShop::ShopChoice::Buy, HallPass::BotShop::ProgressChoice::Claim);
    // The new-item badge: on with 500 coins, off once the watch leaves 200 (the next costs 500).
    Engine::GameObject* badge = nullptr;
    RunUntil([&] { return !states.empty() && states.back().state == GameState::GameView; }, 600);
    for (Engine::GameObject* go : world->ObjectsOfScene(
             *world->FindObjectOfType<Game::Components::Player>()->GetGameObject().GetScene()))
        if (go->Name() == "NewItem")
            badge = go;
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveSelf());
    auto* user = Service<Helpers::User::UserDataManager>();
    ASSERT_NE(user, nullptr);
    // Waits on the record in memory; the saved one is checked further down, once the level has
    // started.
    RunUntil([&] { return user->GetShopItemData("watch")->Owned; }, 600);
    RunUntil([] { return false; }, 2);
    EXPECT_FALSE(badge->ActiveSelf()) << "the badge follows the balance at once";
    RunUntil([&] { return !states.empty() && states.back().state == GameState::Level; }, 600);
    ASSERT_EQ(states.back().state, GameState::Level);
    auto watch = Saved("watch");
    ASSERT_TRUE(watch);
    EXPECT_TRUE(watch->Owned && watch->Selected);
    // Buying the watch also puts it on, which must take the selection away from "empty".
    EXPECT_FALSE(Saved("empty")->Selected);
    EXPECT_EQ(_saved->CoinAmount, 200) << "500 less the watch's 300; nothing else was affordable";
    int spent = 0;
    // Adds up the matches instead of merely noting one, so a purchase booked twice would show as
    // 2.
    for (const auto& call : Game::Managers::AnalyticsManager::Instance()->Calls())
        spent +=
            call.Name == "CoinSpent" && call.Amount == 300 && call.Source == "shop" && call.ItemId == "watch";
    EXPECT_EQ(spent, 1);
    auto* player = world->FindObjectOfType<Game::Components::Player>();
    ASSERT_TRUE(player && player->HandAccessoryParent);
    EXPECT_EQ(player->HandAccessoryParent->WornId(), "watch");
    for (auto* hap : world->FindObjectsOfType<Game::Components::HandAccessoryParent>(true))
        EXPECT_EQ(hap->WornId(), "watch") << "every hand wears it";
}

class SliceProgressTest : public SliceTest {
protected:
    // Three wins with the bot's choice; returns the tattoo's record at the end.
    std::shared_ptr<Helpers::User::ShopItemData> PlayThreeLevels(HallPass::BotShop::ProgressChoice choice) {
        // A member and not a local, because a test may go on playing with the same bot after this
        // returns.
        bot = std::make_unique<HallPass::AutoplayBot>(*world);
        bot->Shop().Set(HallPass::BotShop::ShopChoice::None, choice);
        Engine::ScopedLogCapture log;
        WinLevels(*bot, 3);
        std::vector<std::string> visits;
        for (const auto& line : log.Lines())
            if (line.message.find("Progress of \"tattoo\"") != std::string::npos)
                visits.push_back(line.message.substr(line.message.find(": ") + 2));
        // One visit per win. The third starts at 67 although the second ended at 68; the texts are
        // compared exactly, so a change in how either end is worked out shows here.
        EXPECT_EQ(visits, (std::vector<std::string>{"0 -> 34", "34 -> 68", "67 -> 100"}));
        auto* user = Service<Helpers::User::UserDataManager>();
        for (const auto& d : user->Progress->ShopItemDatas)
            if (d->Id == "tattoo")
                return d;
        return nullptr;
    }
    std::string Worn() {
        return world->FindObjectOfType<Game::Components::Player>()->HandAccessoryParent->WornId();
    }
    // Destroyed before the base destructor runs, and so before the world it was built on.
    std::unique_ptr<HallPass::AutoplayBot> bot;
};

TEST_F(SliceProgressTest, TheTattooFillsOverThreeWinsAndTheBotClaimsItThroughTheVideo) {
    auto tattoo = PlayThreeLevels(HallPass::BotShop::ProgressChoice::Claim);
    ASSERT_TRUE(tattoo);
    EXPECT_TRUE(tattoo->Owned && tattoo->Selected);
    EXPECT_EQ(Worn(), "tattoo");
}

TEST_F(SliceProgressTest, AMissedTattooEndsCompletedNotOwnedAndTheNextAccessoryStartsFromZero) {
    auto tattoo = PlayThreeLevels(HallPass::BotShop::ProgressChoice::Miss);
    ASSERT_TRUE(tattoo);
    EXPECT_FALSE(tattoo->Owned);
    EXPECT_TRUE(tattoo->ProgressCompleted);
    EXPECT_EQ(Worn(), "empty");
    // A fresh capture, so the lines of the first three wins cannot satisfy or spoil the checks
    // below.
    Engine::ScopedLogCapture log;
    WinLevels(*bot, 1);
    // The fourth win counts for the next accessory, from 0 and with a step of its own, 25 where
    // the tattoo's first was 34. The missed tattoo gets no further progress.
    EXPECT_TRUE(log.Contains("Progress of \"robot_hand\": 0 -> 25"));
    EXPECT_FALSE(log.Contains("Progress of \"tattoo\""));
}

} // namespace
