/*
 * Drives the game scene as a state machine in which ChangeState is the one place that writes the
 * current state and raises the events for it. The step methods, except OnGameStart, return without
 * effect when called in the wrong state. Steps that leave a played level go through CoveredChange,
 * which changes the state from the overlay's completion callback. LevelLoad is a passing state:
 * its handlers run synchronously, then the change either goes on to GameView or stops with a
 * failure they reported.
 */
#include "flow/GameStateManager.h"

#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

namespace Game::Managers {

using Helpers::Utils::Extensions;
using LogSystem::LogManager;

void GameStateManager::OnInject(SceneUtils::TransitionCanvas& transitionCanvas) {
    _transitionCanvas = &transitionCanvas;
}

// Has no check on the current state, so it also serves to try again after a load that stopped at
// LevelLoad.
void GameStateManager::OnGameStart() {
    ChangeState(GameState::LevelLoad);
}

void GameStateManager::GameViewTouch(std::shared_ptr<Level::LevelData> levelData) {
    if (_currentState != GameState::GameView)
        return;
    // Stored before the change so that handlers of the Level events already find it through
    // CurrentLevelData.
    _currentLevelData = std::move(levelData);
    ChangeState(GameState::Level);
}

void GameStateManager::LevelSuccess() {
    if (_currentState != GameState::Level)
        return;
    CoveredChange(GameState::SuccessView);
}

void GameStateManager::SuccessEnded() {
    if (_currentState != GameState::SuccessView)
        return;
    CoveredChange(GameState::LevelLoad, true);
}

void GameStateManager::ProgressEnded() {
    if (_currentState != GameState::ProgressView)
        return;
    CoveredChange(GameState::LevelLoad);
}

// Keeps the first cause reported during one announcement. ChangeState recognises a failure by this
// text being non-empty, so an empty cause is replaced with a general one.
void GameStateManager::LevelLoadFailed(std::string cause) {
    if (_announcingLevelLoad && _levelLoadFailure.empty())
        _levelLoadFailure = cause.empty() ? std::string("the level could not be built") : std::move(cause);
}

void GameStateManager::CoveredChange(GameState target, bool progressIfAny) {
    // A second call while the overlay fades in restarts the fade; only the last completion runs.
    _transitionCanvas->Show([this, target, progressIfAny] {
        // After the success screen the choice is made once the screen is covered,
        // from HasProgress at that moment.
        GameState next = target;
        if (progressIfAny && _currentLevelData && _currentLevelData->HasProgress)
            next = GameState::ProgressView;
        ChangeState(next);
        // By now the handlers of the new state have run, for LevelLoad those of the GameView that
        // follows too, so the fade-out reveals a finished screen.
        _transitionCanvas->Hide();
    });
}

void GameStateManager::ChangeState(GameState newState) {
    LogManager::Log(this, Extensions::Format("Game State Changed {0}", newState));
    // Set before any event is raised, so a handler that reads CurrentState sees the new state.
    _currentState = newState;
    if (newState == GameState::LevelLoad) {
        _levelLoadFailure.clear();
        _announcingLevelLoad = true;
    }
    // The general event comes first. The level manager builds the level in it, so OnLevelLoadState
    // handlers run after that attempt.
    OnStateChanged.SafeInvoke(newState);
    switch (newState) {
    case GameState::LevelLoad:
        OnLevelLoadState.SafeInvoke();
        break;
    case GameState::GameView:
        OnGameViewState.SafeInvoke();
        break;
    case GameState::Level:
        OnLevelStarted.SafeInvoke();
        break;
    case GameState::SuccessView:
        OnSuccessViewState.SafeInvoke();
        break;
    case GameState::FailView:
        OnFailViewState.SafeInvoke();
        break;
    // ProgressView has no event of its own; listeners learn of it through OnStateChanged.
    case GameState::ProgressView:
        break;
    }
    if (newState == GameState::LevelLoad) {
        _announcingLevelLoad = false;
        if (!_levelLoadFailure.empty()) {
            LogManager::LogError(this, "Level load stopped: " + _levelLoadFailure);
            OnLevelLoadFailed.SafeInvoke(_levelLoadFailure);
            return;
        }
        // Recurses one level deep, since GameView starts no further change here. Listeners see
        // LevelLoad on both events, then GameView on both.
        ChangeState(GameState::GameView);
    }
}

} // namespace Game::Managers
