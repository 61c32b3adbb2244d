#pragma once
// The start screen over a freshly loaded level: the level number, the shop
// button with its new-item badge, and the level starts with the first touch
// that does not land on one of this screen's own UI elements.

#include "ui/StateScreen.h"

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

class PopupController;

class GameView : public StateScreen {
public:
    // Scene set-up.
    void SetUp(Engine::UI::Text& levelText, UI::ButtonBase& shopButton, Engine::GameObject& shopNewItem,
               UI::ShopView& shopView);
    void OnInject(Managers::GameStateManager& gameStateManager, Managers::LevelManager& levelManager,
                  TouchSystem::TouchInteractor& touchInteractor,
                  Helpers::User::UserDataManager& userDataManager);
    // While one of its popups is on screen, touches do not start the level.
    void SetPopupController(PopupController& popups) { _popups = &popups; }

protected:
    void OnDestroy() override;
    void OnStateChanged(Managers::GameState newState) override;

private:
    void Show();
    void TouchBegin(Engine::Touch t);
    void ShopButtonClicked();
    void OnShopHidden();
    void UpdateBadge();
    void CoinsChanged(std::int32_t) { UpdateBadge(); }

    Engine::Ref<Engine::UI::Text> _levelText;
    Engine::Ref<UI::ButtonBase> _shopButton;
    Engine::Ref<Engine::GameObject> _shopNewItem;
    Engine::Ref<UI::ShopView> _shopView;
    Engine::Ref<Managers::LevelManager> _levelManager;
    Engine::Ref<TouchSystem::TouchInteractor> _touchInteractor;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Engine::Ref<Engine::UI::GraphicRaycaster> _raycaster;
    Engine::Ref<PopupController> _popups;
};

// The fail screen: one retry button. No flow of the state machine leads here yet.
class FailView : public StateScreen {
public:
    void SetUp(UI::ButtonBase& retryButton);
    void OnInject(Managers::GameStateManager& gameStateManager);

protected:
    void OnStateChanged(Managers::GameState newState) override;

private:
    void Show();
    // Takes no action: no flow fails a level yet. A retry would reach for the
    // level manager, the ad manager, the level's data and the player data.
    void RetryTapped() {}

    Engine::Ref<UI::ButtonBase> _retryButton;
};

} // namespace Game::Views
