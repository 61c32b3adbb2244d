/*
 * Drives the game's state machine through its public calls and records its events in one list, so
 * that their order across different events can be checked. Starting the game and touching the game
 * view change state within the call. Ending a level, the success view or the progress view first
 * fades the overlay in, so those tests must step frames before the change appears. The helpers
 * bring the machine to a given state and then empty the list.
 */
#include "FlowFixture.h"
#include "flow/GameStateManager.h"

#include <Engine/Core/Log.h>
#include <string>
#include <vector>

namespace {

using Game::Managers::GameState;
using Game::Managers::GameStateManager;

class GameStateManagerTest : public OverlayFixture {
protected:
    GameStateManagerTest() {
        machine.OnInject(*overlay);
        // The suffix records whether the overlay was opaque at the moment of the change, so the
        // expected lists prove cover as well as order.
        machine.OnStateChanged += [this](GameState s) {
            events.push_back("changed " + Helpers::Utils::EnumToString(s) +
                             (OverlayOpaque() ? " (covered)" : ""));
        };
        machine.OnLevelLoadState += [this] { events.push_back("level load"); };
        machine.OnGameViewState += [this] { events.push_back("game view"); };
        machine.OnLevelStarted += [this] { events.push_back("level started"); };
        machine.OnSuccessViewState += [this] { events.push_back("success view"); };
        machine.OnFailViewState += [this] { events.push_back("fail view"); };
    }
    bool OverlayOpaque() const { return OverlayActive() && OverlayAlpha() >= 1.f; }
    // OnGameStart passes through LevelLoad to GameView in one call, and the touch then enters
    // Level. Clearing the list leaves a test with only the events it causes itself.
    void ReachLevel() {
        machine.OnGameStart();
        machine.GameViewTouch(level);
        events.clear();
    }
    void ReachSuccess() {
        ReachLevel();
        machine.LevelSuccess();
        // Six frames fade in and six fade out, so the overlay is inactive again when the test goes
        // on.
        Frames(12);
        events.clear();
    }

    GameStateManager machine;
    std::shared_ptr<Game::Level::LevelData> level = std::make_shared<Game::Level::LevelData>();
    std::vector<std::string> events;
};

TEST_F(GameStateManagerTest, GameStartAnnouncesLevelLoadThenGameViewAndLogsBoth) {
    Engine::ScopedLogCapture log;
    machine.OnGameStart();
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed LevelLoad", "level load", "changed GameView", "game view"}));
    EXPECT_EQ(machine.CurrentState(), GameState::GameView);
    EXPECT_EQ(log.Sink().Messages(),
              (std::vector<std::string>{"[Game.Managers.GameStateManager] => Game State Changed LevelLoad",
                                        "[Game.Managers.GameStateManager] => Game State Changed GameView"}));
}

TEST_F(GameStateManagerTest, OperationsOutsideTheirStateDoNothing) {
    machine.GameViewTouch(level); // state 0
    machine.LevelSuccess();
    machine.SuccessEnded();
    machine.ProgressEnded();
    // Ten frames outlast a fade of six, so a change wrongly queued behind one would have shown up
    // by now.
    Frames(10);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(OverlayActive()) << "no overlay for a refused call";

    ReachLevel();
    // A separate object, so the pointer comparison can tell the stored level from the one passed
    // in now.
    auto other = std::make_shared<Game::Level::LevelData>();
    machine.GameViewTouch(other);
    EXPECT_EQ(machine.CurrentLevelData(), level) << "a touch in Level keeps the stored level";
    EXPECT_TRUE(events.empty());
}

TEST_F(GameStateManagerTest, LevelSuccessChangesStateOnlyOnceTheOverlayCoversTheScreen) {
    ReachLevel();
    machine.LevelSuccess();
    EXPECT_EQ(machine.CurrentState(), GameState::Level);
    // Five frames are 0.167 seconds, just short of the 0.2 second fade; the sixth completes it and
    // the state changes in that frame.
    Frames(5);
    EXPECT_EQ(machine.CurrentState(), GameState::Level);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"changed SuccessView (covered)", "success view"}));
    Frames(6);
    EXPECT_FALSE(OverlayActive()) << "the overlay faded out again";
}

TEST_F(GameStateManagerTest, TwoLevelSuccessCallsWithinOneFadeMakeOneChange) {
    ReachLevel();
    machine.LevelSuccess();
    Frames(3);
    machine.LevelSuccess(); // still Level: passes the guard, restarts the fade
    // Alpha back at 0 halfway through the fade shows that the second call restarted it. The 30
    // frames that follow leave room for a second change, yet only one is recorded.
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.f);
    Frames(30);
    EXPECT_EQ(events, (std::vector<std::string>{"changed SuccessView (covered)", "success view"}));
}

TEST_F(GameStateManagerTest, SuccessEndedWithProgressGoesToProgressViewWithNoOtherEvent) {
    ReachSuccess();
    machine.SuccessEnded();
    level->HasProgress = true; // set after the call, before the fade completes: still seen
    Frames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"changed ProgressView (covered)"}));
    machine.ProgressEnded();
    Frames(12);
    // The list was not cleared after the first half, so the ProgressView entry still leads it.
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed ProgressView (covered)", "changed LevelLoad (covered)",
                                        "level load", "changed GameView (covered)", "game view"}));
}

TEST_F(GameStateManagerTest, SuccessEndedWithoutProgressLoadsTheNextLevelUnderCover) {
    ReachSuccess();
    machine.SuccessEnded();
    Frames(6);
    // Both changes happen in the frame where the fade-in completes, so the player never sees the
    // state between them.
    EXPECT_EQ(events, (std::vector<std::string>{"changed LevelLoad (covered)", "level load",
                                                "changed GameView (covered)", "game view"}));
    EXPECT_TRUE(OverlayActive());
    Frames(6);
    EXPECT_FALSE(OverlayActive()) << "faded out after both changes";
    EXPECT_EQ(machine.CurrentState(), GameState::GameView);
}

TEST_F(GameStateManagerTest, HandlerCallingBackNestsTheChange) {
    // The level load handler runs to completion before GameView is announced,
    // and a handler that calls back nests a change inside the current one.
    machine.OnGameViewState += [this] { machine.GameViewTouch(level); };
    // The handler above was added after the fixture's own, so "game view" is recorded before the
    // nested change to Level.
    machine.OnGameStart();
    EXPECT_EQ(events, (std::vector<std::string>{"changed LevelLoad", "level load", "changed GameView",
                                                "game view", "changed Level", "level started"}));
}

} // namespace

namespace {

TEST_F(GameStateManagerTest, ALevelThatCannotBeBuiltStopsTheChangeAtLevelLoad) {
    std::vector<std::string> causes;
    machine.OnLevelLoadFailed += [&](std::string cause) { causes.push_back(cause); };
    // Lets one handler refuse the first load and accept the second, as it reads the flag by
    // reference at each call.
    bool fail = true;
    machine.OnLevelLoadState += [&] {
        if (fail)
            machine.LevelLoadFailed("No level 0: level numbers start at 1");
    };
    Engine::ScopedLogCapture log;
    machine.OnGameStart();
    // The failure is reported from inside the level load event, while OnGameStart is still
    // running, and that is what keeps it from going on to GameView.
    EXPECT_EQ(events, (std::vector<std::string>{"changed LevelLoad", "level load"})) << "no start screen";
    EXPECT_EQ(machine.CurrentState(), GameState::LevelLoad);
    EXPECT_EQ(causes, (std::vector<std::string>{"No level 0: level numbers start at 1"}));
    EXPECT_EQ(machine.LevelLoadFailure(), "No level 0: level numbers start at 1");
    EXPECT_EQ(log.Sink().Messages().back(),
              "[Game.Managers.GameStateManager] => Level load stopped: No level 0: level numbers start at 1");
    machine.GameViewTouch(level);
    EXPECT_EQ(machine.CurrentState(), GameState::LevelLoad) << "nothing to start";

    // A failure reported outside a LevelLoad is ignored; the next load that succeeds goes on.
    machine.LevelLoadFailed("late");
    fail = false;
    events.clear();
    // A new start is accepted although the machine still stands in LevelLoad, so a failed load can
    // be tried again.
    machine.OnGameStart();
    EXPECT_EQ(events,
              (std::vector<std::string>{"changed LevelLoad", "level load", "changed GameView", "game view"}));
    // The load that went through has cleared the stored cause, and the single entry in causes
    // shows that the late report raised no event.
    EXPECT_TRUE(machine.LevelLoadFailure().empty());
    EXPECT_EQ(causes.size(), 1u);
}

} // namespace
