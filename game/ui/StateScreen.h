#pragma once
// A screen that the game state shows and hides: it lives on its own canvas,
// which it enables and disables (its object stays active for the whole scene),
// and it follows the state machine's OnStateChanged until it is destroyed.

#include "flow/GameState.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>

namespace Engine::UI {
class Canvas;
}
namespace Game::Managers {
class GameStateManager;
}

namespace Game::Views {

class StateScreen : public Engine::Component {
public:
    bool IsShown() const;

protected:
    // Stores the state machine and follows its changes, finds the canvas on this
    // object, keeps the object active and hides the canvas.
    void AttachToStates(Managers::GameStateManager& gameStateManager);
    void SetShown(bool shown);
    // Every change of state, with the new state.
    virtual void OnStateChanged(Managers::GameState newState) = 0;
    void OnDestroy() override;

    Managers::GameStateManager* _gameStateManager = nullptr;
    Engine::Ref<Engine::UI::Canvas> _canvas;

private:
    void StateChanged(Managers::GameState newState) { OnStateChanged(newState); }
};

} // namespace Game::Views
