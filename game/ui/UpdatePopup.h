#pragma once
// The update panel of the opening scene: a newer version is published. An
// optional update can be put off ("later"); a necessary one cannot, and the
// panel then stays until the player goes to the store. Unscaled time.
//
// The update button opens the game's store page. Phones open the store link
// itself; a desktop cannot, so there the web page of the game is opened
// instead, and the log says which link went to the URL opener and whether it took it.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <functional>
#include <string>

namespace Engine::UI {
class Image;
}
namespace Game::UI {
class ButtonBase;
}

namespace Game::UI {

class UpdatePopup : public Engine::Component {
public:
    // Scene set-up.
    void SetUp(ButtonBase& laterButton, ButtonBase& updateButton, Engine::UI::Image& dimmer);

    // Opens the panel; `dismissCallback` runs when it has closed after "later".
    void Show(bool required, std::function<void()> dismissCallback);
    void UpdateTapped();
    void LaterTapped();

    // Store page link of the game: "market://details?id=" and the application identifier.
    static std::string StoreLink();
    bool IsShown() const { return _shown; }
    bool IsRequired() const { return _required; }

    // Canvas units the update button moves down when "later" is hidden.
    static constexpr float RequiredButtonDrop = 50.f;

protected:
    void OnDestroy() override;

private:
    void AnimateShow();
    void AnimateHide();

    Engine::Ref<ButtonBase> _laterButton;
    Engine::Ref<ButtonBase> _updateButton;
    Engine::Ref<Engine::UI::Image> _dimmer;
    std::function<void()> _dismissCallback;
    Engine::Tween _sequence;
    bool _shown = false;
    bool _required = false;
};

} // namespace Game::UI
