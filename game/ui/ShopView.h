#pragma once
// The shop behind the game view's button and badge. This build has no shop
// screen yet: the stand-in answers the badge question with the shop's own rule
// and shows a panel that only closes again, recording what it was asked.

#include "foundation/ZephEvent.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI {
class Canvas;
}
namespace Helpers::User {
class UserDataManager;
}
namespace Game::Config {
class GameConfigManager;
}

namespace Game::UI {

class ButtonBase;

class ShopView : public Engine::Component {
public:
    // Scene set-up: the panel's close button (the panel is this object's canvas).
    void SetUp(ButtonBase& closeButton);
    void OnInject(Helpers::User::UserDataManager& userDataManager, Config::GameConfigManager& gameConfigManager);

    // True when at least one catalogue accessory that is not owned and not
    // unlocked by advertisements costs no more than `coinAmount`.
    bool HasBuyableItem(std::int32_t coinAmount) const;
    void Show();
    void Hide();
    bool IsShown() const;

    Helpers::Utils::ZephEvents::ZephEvent<> OnHideEvent;
    // "show", "hide" and "badge" (HasBuyableItem) requests, in order.
    const std::vector<std::string>& Requests() const { return _requests; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<ButtonBase> _closeButton;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Config::GameConfigManager* _gameConfigManager = nullptr;
    mutable std::vector<std::string> _requests;
};

} // namespace Game::UI
