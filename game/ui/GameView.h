#pragma once
// The start screen over a freshly loaded level: the level number, the shop
// button with its new-item badge, and the level starts with the first touch
// that does not land on one of this screen's own UI elements.

#include "flow/GameState.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Input/Touch.h>

namespace Engine::UI {
class Canvas;
class GraphicRaycaster;
class Text;
} // namespace Engine::UI
namespace Game::Managers {
class GameStateManager;
class LevelManager;
} // namespace Game::Managers
namespace TouchSystem {
class TouchInteractor;
}
namespace Game::UI {
class ButtonBase;
class ShopView;
} // namespace Game::UI
namespace Helpers::User {
class UserDataManager;
}

namespace Game::Views {

class GameView : public Engine::Component {
public:
    // Scene set-up.
    void SetUp(Engine::UI::Text& levelText, UI::ButtonBase& shopButton, Engine::GameObject& shopNewItem,
               UI::ShopView& shopView);
    void OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                  TouchSystem::TouchInteractor& touchInteractor, Helpers::User::UserDataManager& userDataManager);

    bool IsShown() const;

protected:
    void OnDestroy() override;

private:
    void OnStateChanged(Managers::GameState newState);
    void Show();
    void TouchBegin(Engine::Touch t);
    void ShopButtonClicked();
    void OnShopHidden();
    void UpdateBadge();

    Engine::Ref<Engine::UI::Text> _levelText;
    Engine::Ref<UI::ButtonBase> _shopButton;
    Engine::Ref<Engine::GameObject> _shopNewItem;
    Engine::Ref<UI::ShopView> _shopView;
    Managers::GameStateManager* _gameStateManager = nullptr;
    Engine::Ref<Managers::LevelManager> _levelManager;
    Engine::Ref<TouchSystem::TouchInteractor> _touchInteractor;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<Engine::UI::GraphicRaycaster> _raycaster;
};

// The fail screen: one retry button. No flow of the state machine leads here yet.
class FailView : public Engine::Component {
public:
    void SetUp(UI::ButtonBase& retryButton) { _retryButton = &retryButton; }
    void OnInject(Managers::GameStateManager& gameStateManager);
    bool IsShown() const;

protected:
    void OnDestroy() override;

private:
    void OnStateChanged(Managers::GameState newState);
    void Show();
    void Hide();
    // Takes no action: no flow fails a level yet. A retry would reach for the
    // level manager, the ad manager, the level's data and the player data.
    void RetryTapped() {}

    Engine::Ref<UI::ButtonBase> _retryButton;
    Managers::GameStateManager* _gameStateManager = nullptr;
    Engine::Ref<Engine::UI::Canvas> _canvas;
};

} // namespace Game::Views
