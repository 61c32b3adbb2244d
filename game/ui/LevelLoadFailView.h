#pragma once
// Shown when a level cannot be built (the state change stopped at LevelLoad):
// says why, and offers the level list built into the game. Hidden by any
// later change of state.

#include "ui/StateScreen.h"

#include <Engine/Core/Object.h>
#include <string>

namespace Engine::UI {
class Text;
}
namespace Game::Managers {
class LevelManager;
}
namespace Game::UI {
class ButtonBase;
}

namespace Game::Views {

class LevelLoadFailView : public StateScreen {
public:
    // Scene set-up: the text that gives the cause, and the button that plays the built-in list.
    void SetUp(Engine::UI::Text& causeText, UI::ButtonBase& builtInButton);
    void OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager);

protected:
    void OnDestroy() override;
    void OnStateChanged(Managers::GameState newState) override;

private:
    void Failed(std::string cause);
    void PlayBuiltIn();

    Engine::Ref<Engine::UI::Text> _causeText;
    Engine::Ref<UI::ButtonBase> _builtInButton;
    Engine::Ref<Managers::LevelManager> _levelManager;
};

} // namespace Game::Views
