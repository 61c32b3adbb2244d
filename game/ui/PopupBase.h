#pragma once
// Popups of the game scene: the request a requester follows one showing
// through, and the base of every popup with its zoom-in and zoom-out (on
// unscaled time) and its close button.
//
// A popup goes hidden -> opening -> visible -> closing -> hidden. Close clicks
// during the opening are ignored; a close asked for by the requester (its
// request's Dismiss event) during the opening is kept and carried out as soon
// as the popup has opened.

#include "foundation/EnumNames.h"
#include "foundation/ZephEvent.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <functional>
#include <map>
#include <memory>

namespace Engine {
class Transform;
}
namespace Game::UI {
class ButtonBase;
}

namespace Game::Views {

enum class PopupType : int { None = 0, Settings = 1, RateUs = 2 };

class PopupRequest {
public:
    using Event = Helpers::Utils::ZephEvents::ZephEvent<>;
    PopupRequest() = default;
    explicit PopupRequest(PopupType type) : _type(type) {}
    virtual ~PopupRequest() = default;

    PopupType Type() const { return _type; }
    void SetType(PopupType type) { _type = type; }
    // False: the close button only reports the click and leaves the popup open.
    virtual bool ShouldDismiss() const { return true; }
    // False: the close button does nothing.
    virtual bool ButtonsEnabled() const { return true; }

    Event OnDismissed;    // the popup has finished closing
    Event OnCloseClicked; // the close button was accepted
    Event OnPresentEnded; // the popup has finished opening
    Event Dismiss;        // raised by the requester to close the popup

private:
    PopupType _type = PopupType::None;
};

class PopupBase : public Engine::Component {
public:
    virtual PopupType Type() const = 0;
    Helpers::Utils::ZephEvents::ZephEvent<PopupBase*> OnDismissStarted;

    // Scene set-up; the close button may be absent.
    void SetCloseButton(UI::ButtonBase* closeButton);

    // Called once by the controller.
    virtual void Initialize() {}
    virtual void Present(std::shared_ptr<PopupRequest> request);
    virtual void Dismiss(std::function<void()> onComplete);
    virtual void OnCloseClicked();

    bool IsVisible() const { return _isVisible; }
    bool IsOpening() const { return _opening; }
    const std::shared_ptr<PopupRequest>& Request() const { return _request; }

protected:
    void OnDestroy() override;
    void DismissStarted();
    // Every element scales from 0 to 1 over `duration` after its delay (seconds), OutBack, unscaled time.
    void ElementAnimation(const std::map<Engine::Transform*, float>& elements, float duration);
    // Seconds of the zoom in or out.
    virtual float AnimationDuration() const { return 0.3f; }

    Engine::Ref<UI::ButtonBase> _closeButton;

private:
    void RequesterDismiss();
    void Opened();
    // Scales past 1.05 to `to` over the animation duration, the first
    // `overshootShare` of it to 1.05; unscaled time. Replaces a running zoom.
    Engine::Tween& Zoom(float to, float overshootShare);

    Engine::Tween _animation;
    std::shared_ptr<PopupRequest> _request;
    bool _isVisible = false;
    bool _opening = false;
    bool _dismissWhenOpened = false; // the requester asked to close while it opened
};

} // namespace Game::Views

HALLPASS_ENUM_NAMES(Game::Views::PopupType, {Game::Views::PopupType::None, "None"},
                    {Game::Views::PopupType::Settings, "Settings"},
                    {Game::Views::PopupType::RateUs, "RateUs"})
