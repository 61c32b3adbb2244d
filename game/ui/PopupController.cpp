/*
 * Takes popup requests, matches them by type to the popups found under the root, and shows them
 * one after another. _currentPopup acts as the lock: while it is set, a request is refused or
 * queued. The popup's OnDismissStarted event leads to PopupDismissHandler, which fades the dimmer,
 * frees the lock after a delay and presents the front of the queue.
 */
#include "ui/PopupController.h"

#include "foundation/EnumNames.h"
#include "foundation/LogManager.h"
#include "foundation/ZephTaskHost.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/UITweens.h>

namespace Game::Views {

void PopupController::SetUp(Engine::Transform& root, Engine::UI::Image& dimmer, float dimmerAlpha) {
    _root = &root;
    _dimmer = &dimmer;
    _dimmerAlpha = dimmerAlpha;
}

void PopupController::Start() {
    Initialize();
}

void PopupController::Initialize() {
    // Present and Start both come through here; a second pass would list the popups twice.
    // Children added to the root after the first pass are not found.
    if (_initialized)
        return;
    _initialized = true;
    if (Engine::UI::Image* dimmer = _dimmer.Get()) {
        Engine::Color c = dimmer->GetColor();
        c.a = 0.f;
        dimmer->SetColor(c);
        dimmer->GetGameObject().SetActive(false);
    }
    if (Engine::Transform* root = _root.Get())
        for (Engine::Transform* child : root->Children())
            if (PopupBase* popup = child->GetGameObject().GetComponent<PopupBase>()) {
                _allPopups.push_back(popup);
                popup->Initialize();
                popup->GetGameObject().SetActive(false);
            }
}

void PopupController::OnDestroy() {
    // The fade-out's completion uses this object, so it must not outlive it.
    _dimmerTween.Kill();
}

void PopupController::Present(std::shared_ptr<PopupRequest> request, bool shouldQueue) {
    if (!request)
        return;
    Initialize(); // a request in the scene's first frame comes before Start
    LogSystem::LogManager::Log(this, "show " + Helpers::Utils::EnumToString(request->Type()));
    PopupBase* popup = nullptr;
    for (PopupBase* p : _allPopups)
        if (p->Type() == request->Type()) {
            popup = p;
            break;
        }
    if (!popup)
        return;
    PopupBase* current = _currentPopup.Get();
    // Compares with the popup on screen, not with the queue: two waiting requests of one type are
    // both shown in turn.
    if (current && current->Type() == request->Type())
        return; // already on screen: neither shown again nor queued
    if (current) {
        if (shouldQueue)
            _popupQueue.push_back(std::move(request));
        return;
    }
    // Set before the popup opens, so a request raised meanwhile finds the place taken.
    _currentPopup = popup;
    // Copied out because the request is moved away on the next line but the event below still
    // needs its type.
    const PopupType type = request->Type();
    popup->Present(std::move(request));
    popup->OnDismissStarted.InvokeOnce += {this, &PopupController::PopupDismissHandler};
    ShowDimmer();
    OnPopupPresented.SafeInvoke(type);
}

void PopupController::PopupDismissHandler(PopupBase* popup) {
    // The popup is used again for later requests and Present subscribes anew, so the handler is
    // taken off here.
    popup->OnDismissStarted -= {this, &PopupController::PopupDismissHandler};
    HideDimmer();
    OnPopupDismissed.SafeInvoke(popup->Type());
    // The lock stays on during the delay, so requests made meanwhile still queue. With a popup's
    // default closing time of 0.3 s, the next one starts opening while the old one has 0.1 s left
    // to shrink.
    Helpers::Utils::InvokeWithDelay(*this, DimmerAnimDuration, [this] {
        _currentPopup = nullptr;
        if (!_popupQueue.empty()) {
            std::shared_ptr<PopupRequest> next = std::move(_popupQueue.front());
            // Taken off the queue before it is presented, and the rest wait until this popup
            // closes in its turn.
            _popupQueue.pop_front();
            Present(std::move(next), true);
        }
    });
}

void PopupController::ShowDimmer() {
    Engine::UI::Image* dimmer = _dimmer.Get();
    if (!dimmer)
        return;
    // A fade-out still running would switch the dimmer off at its end, under the newly opened
    // popup.
    _dimmerTween.Kill();
    _dimmerTween = Engine::Tweens::Fade(*dimmer, _dimmerAlpha, DimmerAnimDuration).SetUpdate(true);
    dimmer->GetGameObject().SetActive(true);
}

void PopupController::HideDimmer() {
    Engine::UI::Image* dimmer = _dimmer.Get();
    if (!dimmer)
        return;
    _dimmerTween.Kill();
    _dimmerTween = Engine::Tweens::Fade(*dimmer, 0.f, DimmerAnimDuration).SetUpdate(true).OnComplete([this] {
        if (Engine::UI::Image* d = _dimmer.Get())
            d->GetGameObject().SetActive(false);
    });
}

} // namespace Game::Views
