#include "gameplay/EndGame.h"

#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "level/LevelData.h"

namespace Game::Components {

void EndGame::OnInject(Managers::GameStateManager& gameStateManager, CameraController&,
                       Managers::LevelManager& levelManager) {
    _gsm = &gameStateManager;
    _levelManager = &levelManager;
    _gsm->OnStateChanged += {this, &EndGame::OnStateChanged};
}

void EndGame::OnDestroy() {
    if (_gsm)
        _gsm->OnStateChanged -= {this, &EndGame::OnStateChanged};
}

void EndGame::OnStateChanged(Managers::GameState state) {
    if (state == Managers::GameState::LevelLoad) {
        _showing = false;
    } else if (state == Managers::GameState::SuccessView) {
        _showing = true;
        if (_levelManager && _levelManager->CurrentLevelData)
            _showcases.push_back(_levelManager->CurrentLevelData->StolenItems);
    }
}

} // namespace Game::Components
