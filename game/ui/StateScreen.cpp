/*
 * Ties a screen's canvas to the game state machine: attaching subscribes and hides, destruction
 * unsubscribes.
 */
#include "ui/StateScreen.h"

#include "flow/GameStateManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Canvas.h>

namespace Game::Views {

void StateScreen::AttachToStates(Managers::GameStateManager& gameStateManager) {
    _gameStateManager = &gameStateManager;
    _gameStateManager->OnStateChanged += {this, &StateScreen::StateChanged};
    _canvas = GetGameObject().GetComponent<Engine::UI::Canvas>();
    GetGameObject().SetActive(true);
    SetShown(false);
}

void StateScreen::OnDestroy() {
    // The pointer is null when the screen was never attached.
    if (_gameStateManager)
        _gameStateManager->OnStateChanged -= {this, &StateScreen::StateChanged};
}

bool StateScreen::IsShown() const {
    // Before AttachToStates has found a canvas, the screen counts as hidden.
    return _canvas && _canvas->Enabled();
}

void StateScreen::SetShown(bool shown) {
    if (Engine::UI::Canvas* canvas = _canvas.Get())
        canvas->SetEnabled(shown);
}

} // namespace Game::Views
