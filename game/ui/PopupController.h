#pragma once
// Owner of the game scene's popups: shows one at a time over a dimmer, refuses
// a second copy of the popup on screen and queues requests that may wait.
// The popups are the direct children of the root that carry a PopupBase. The
// current popup is released 0.2 s (the dimmer's fade) after it starts closing;
// only then is the next queued request presented. Unscaled time throughout.

#include "ui/PopupBase.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <deque>
#include <memory>
#include <vector>

namespace Engine::UI {
class Image;
}

namespace Game::Views {

class PopupController : public Engine::Component {
public:
    // Scene set-up: the popups' parent, the dimmer and its shown alpha.
    void SetUp(Engine::Transform& root, Engine::UI::Image& dimmer, float dimmerAlpha);

    void Present(std::shared_ptr<PopupRequest> request, bool shouldQueue);
    // A popup of the type starts opening / starts closing.
    Helpers::Utils::ZephEvents::ZephEvent<PopupType> OnPopupPresented;
    Helpers::Utils::ZephEvents::ZephEvent<PopupType> OnPopupDismissed;

    PopupBase* CurrentPopup() const { return _currentPopup.Get(); }
    std::size_t QueuedCount() const { return _popupQueue.size(); }
    const std::vector<PopupBase*>& AllPopups() const { return _allPopups; }

    static constexpr float DimmerAnimDuration = 0.2f; // seconds, unscaled

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Initialize();
    void PopupDismissHandler(PopupBase* popup);
    void ShowDimmer();
    void HideDimmer();

    Engine::Ref<Engine::Transform> _root;
    Engine::Ref<Engine::UI::Image> _dimmer;
    float _dimmerAlpha = 0.6f;
    std::vector<PopupBase*> _allPopups;
    Engine::Tween _dimmerTween;
    Engine::Ref<PopupBase> _currentPopup;
    std::deque<std::shared_ptr<PopupRequest>> _popupQueue;
    bool _initialized = false;
};

} // namespace Game::Views
