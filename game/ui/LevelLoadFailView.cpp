/*
 * Turns the state manager's load failure event into a screen that names the cause, and its button
 * into a request to play the built-in levels. SetUp must come before OnInject: the button is
 * subscribed there, so one set later gets no click handler. A failure shows the screen and a state
 * change hides it; the button itself hides nothing.
 */
#include "ui/LevelLoadFailView.h"

#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "ui/ButtonBase.h"

#include <Engine/UI/Text.h>

namespace Game::Views {

void LevelLoadFailView::SetUp(Engine::UI::Text& causeText, UI::ButtonBase& builtInButton) {
    _causeText = &causeText;
    _builtInButton = &builtInButton;
}

void LevelLoadFailView::OnInject(Managers::GameStateManager& gameStateManager,
                                 Managers::LevelManager& levelManager) {
    _levelManager = &levelManager;
    AttachToStates(gameStateManager);
    gameStateManager.OnLevelLoadFailed += {this, &LevelLoadFailView::Failed};
    if (UI::ButtonBase* button = _builtInButton.Get())
        button->OnClickEvent.SubscribeOnce += {this, &LevelLoadFailView::PlayBuiltIn};
}

void LevelLoadFailView::OnDestroy() {
    if (_gameStateManager)
        _gameStateManager->OnLevelLoadFailed -= {this, &LevelLoadFailView::Failed};
    StateScreen::OnDestroy();
}

void LevelLoadFailView::OnStateChanged(Managers::GameState) {
    SetShown(false);
}

void LevelLoadFailView::Failed(std::string cause) {
    if (Engine::UI::Text* text = _causeText.Get())
        text->SetText(cause);
    // Shown after the text is set, so the screen does not appear with the previous failure's
    // cause.
    SetShown(true);
}

void LevelLoadFailView::PlayBuiltIn() {
    if (Managers::LevelManager* manager = _levelManager.Get())
        manager->PlayBuiltInLevels(); // a new LevelLoad: this screen hides, or shows the new cause
}

} // namespace Game::Views
