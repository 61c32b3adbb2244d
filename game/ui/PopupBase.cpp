/*
 * Runs one popup's showing as a small state machine driven by a single zoom tween. Present starts
 * the opening, Opened makes the popup visible, and Dismiss closes it from there; _opening and
 * _isVisible are both false while it is hidden or closing. The request carries the events both
 * ways: the requester raises Dismiss, and the popup reports opening, close clicks and the end of
 * closing.
 */
#include "ui/PopupBase.h"

#include "services/HapticManager.h"
#include "ui/ButtonBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/Tween/Ease.h>

namespace Game::Views {

void PopupBase::SetCloseButton(UI::ButtonBase* closeButton) {
    if (UI::ButtonBase* old = _closeButton.Get())
        old->OnClickEvent -= {this, &PopupBase::OnCloseClicked};
    _closeButton = closeButton;
    if (closeButton)
        closeButton->OnClickEvent += {this, &PopupBase::OnCloseClicked};
}

void PopupBase::OnDestroy() {
    _animation.Kill();
}

void PopupBase::Present(std::shared_ptr<PopupRequest> request) {
    // The popup object is reused, so it lets go of the previous request first; otherwise that
    // requester could still close the new showing.
    if (_request)
        _request->Dismiss -= {this, &PopupBase::RequesterDismiss};
    _request = std::move(request);
    if (_request)
        _request->Dismiss.SubscribeOnce += {this, &PopupBase::RequesterDismiss};
    _dismissWhenOpened = false;
    _isVisible = false;
    _opening = true;
    // Scaled to zero before activation, so the popup does not flash at its old size.
    GetTransform().SetLocalScale(Engine::Vector3(0.f));
    GetGameObject().SetActive(true);
    Zoom(1.f, 0.7f).OnComplete([this] { Opened(); });
}

void PopupBase::Opened() {
    _opening = false;
    // The flags change before the event is raised, so a listener of OnPresentEnded can already
    // dismiss the popup.
    _isVisible = true;
    if (_request)
        _request->OnPresentEnded.SafeInvoke();
    Managers::HapticManager::MediumImpact();
    if (_dismissWhenOpened) {
        _dismissWhenOpened = false;
        Dismiss({});
    }
}

void PopupBase::RequesterDismiss() {
    if (_opening) {
        _dismissWhenOpened = true; // carried out once the opening has ended
        return;
    }
    Dismiss({});
}

void PopupBase::Dismiss(std::function<void()> onComplete) {
    // Covers hidden, opening and closing alike. In these cases onComplete is dropped without being
    // called.
    if (!_isVisible)
        return;
    _isVisible = false;
    DismissStarted();
    Zoom(0.f, 0.3f).OnComplete([this, onComplete = std::move(onComplete)] {
        GetGameObject().SetActive(false);
        if (onComplete)
            onComplete();
        // Raised last, when the object is inactive and onComplete has run.
        if (_request)
            _request->OnDismissed.SafeInvoke();
    });
}

Engine::Tween& PopupBase::Zoom(float to, float overshootShare) {
    _animation.Kill();
    Engine::Transform& t = GetTransform();
    const float d = AnimationDuration();
    _animation = Engine::Tweens::Sequence()
                     .Append(Engine::Tweens::Scale(t, 1.05f, overshootShare * d))
                     .Append(Engine::Tweens::Scale(t, to, (1.f - overshootShare) * d))
                     .SetUpdate(true)
                     .SetTarget(this);
    return _animation;
}

void PopupBase::OnCloseClicked() {
    if (!_request || !_request->ButtonsEnabled() || !_isVisible)
        return;
    // Reported before ShouldDismiss is asked, so the requester hears of the click even when the
    // popup stays open.
    _request->OnCloseClicked.SafeInvoke();
    if (_request->ShouldDismiss())
        Dismiss({});
}

void PopupBase::DismissStarted() {
    OnDismissStarted.SafeInvoke(this);
}

void PopupBase::ElementAnimation(const std::map<Engine::Transform*, float>& elements, float duration) {
    for (const auto& [element, delay] : elements) {
        if (!element)
            continue;
        // Set at once rather than when the tween starts, so an element stays unseen during its
        // delay.
        element->SetLocalScale(Engine::Vector3(0.f));
        Engine::Tweens::Scale(*element, 1.f, duration)
            .SetDelay(delay)
            .SetEase(Engine::Ease::OutBack)
            .SetUpdate(true);
    }
}

} // namespace Game::Views
