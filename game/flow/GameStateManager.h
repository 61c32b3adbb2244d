#pragma once
// The spine of the game scene: the current state, an event per change, and one
// operation per step of the game loop. Screens leaving a finished state are
// covered by the transition overlay: fade in, change the state, fade out.

#include "flow/GameState.h"
#include "flow/TransitionCanvas.h"
#include "foundation/ZephEvent.h"
#include "level/LevelData.h"

#include <memory>
#include <string>

namespace Game::Managers {

class GameStateManager {
public:
    template <class... A> using ZephEvent = Helpers::Utils::ZephEvents::ZephEvent<A...>;

    ZephEvent<GameState> OnStateChanged; // every change, with the new state
    ZephEvent<> OnLevelLoadState;
    ZephEvent<> OnGameViewState;
    ZephEvent<> OnLevelStarted;
    ZephEvent<> OnSuccessViewState;
    ZephEvent<> OnFailViewState;
    // The level could not be built: the change stopped at LevelLoad. With the cause.
    ZephEvent<std::string> OnLevelLoadFailed;

    void OnInject(SceneUtils::TransitionCanvas& transitionCanvas);

    // Level manager, first frame: LevelLoad (then GameView) at once.
    void OnGameStart();
    // Game view, on a touch on open space: stores the level and starts it. Only in GameView.
    void GameViewTouch(std::shared_ptr<Level::LevelData> levelData);
    // Level manager, level won: covered change to SuccessView. Only in Level.
    void LevelSuccess();
    // Success view done: covered change to ProgressView when the level has progress, else LevelLoad.
    void SuccessEnded();
    // Progress view done: covered change to LevelLoad.
    void ProgressEnded();
    // A LevelLoad handler that cannot build the level says why: the change then
    // stops at LevelLoad instead of going on to a start screen with nothing to
    // play; the cause is logged as an error and raised with OnLevelLoadFailed.
    // Only while LevelLoad is being announced.
    void LevelLoadFailed(std::string cause);
    // The cause of the last stopped LevelLoad; empty once a level loads.
    const std::string& LevelLoadFailure() const { return _levelLoadFailure; }

    GameState CurrentState() const { return _currentState; }
    const std::shared_ptr<Level::LevelData>& CurrentLevelData() const { return _currentLevelData; }

private:
    void ChangeState(GameState newState);
    // With `progressIfAny`, ProgressView replaces `target` when the level has progress.
    void CoveredChange(GameState target, bool progressIfAny = false);

    GameState _currentState = static_cast<GameState>(0);
    std::shared_ptr<Level::LevelData> _currentLevelData;
    SceneUtils::TransitionCanvas* _transitionCanvas = nullptr;
    bool _announcingLevelLoad = false;
    std::string _levelLoadFailure;
};

} // namespace Game::Managers
