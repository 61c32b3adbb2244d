#pragma once
// The screen of a won level. This build has no reward screen yet (claims,
// coin burst, celebrations): the stand-in shows the level's earnings and the
// balance, and after a pause tells the state machine that the screen is over,
// so that the next level follows.

#include "ui/StateScreen.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>

namespace Engine::UI {
class Canvas;
class Text;
} // namespace Engine::UI
namespace Game::Managers {
class GameStateManager;
class LevelManager;
} // namespace Game::Managers
namespace Helpers::User {
class UserDataManager;
}

namespace Game::Views {

class SuccessView : public StateScreen {
public:
    // Seconds the screen stays before the next level is loaded.
    static constexpr float ShowSeconds = 2.5f;

    void SetUp(Engine::UI::Text& title, Engine::UI::Text& coins) {
        _title = &title;
        _coins = &coins;
    }
    void OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                  Helpers::User::UserDataManager& userDataManager);

protected:
    void OnStateChanged(Managers::GameState newState) override;

private:
    void Show();
    void Hide();

    Engine::Ref<Engine::UI::Text> _title;
    Engine::Ref<Engine::UI::Text> _coins;
    Engine::Ref<Managers::LevelManager> _levelManager;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Engine::TaskHandle _pending;
};

} // namespace Game::Views
