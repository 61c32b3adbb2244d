#include "ui/UpdatePopup.h"

#include "data/Constants.h"
#include "foundation/LogManager.h"
#include "ui/ButtonBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UITweens.h>

namespace Game::UI {

void UpdatePopup::SetUp(ButtonBase& laterButton, ButtonBase& updateButton, Engine::UI::Image& dimmer) {
    _laterButton = &laterButton;
    _updateButton = &updateButton;
    _dimmer = &dimmer;
    laterButton.OnClickEvent += {this, &UpdatePopup::LaterTapped};
    updateButton.OnClickEvent += {this, &UpdatePopup::UpdateTapped};
}

void UpdatePopup::OnDestroy() {
    _sequence.Kill();
}

std::string UpdatePopup::StoreLink() {
    return "market://details?id=" + std::string(Config::Constants::ApplicationIdentifier);
}

void UpdatePopup::Show(bool required, std::function<void()> dismissCallback) {
    _dismissCallback = std::move(dismissCallback);
    _required = required;
    if (required) {
        if (ButtonBase* later = _laterButton.Get())
            later->GetGameObject().SetActive(false);
        if (ButtonBase* update = _updateButton.Get())
            if (auto* rect = update->GetGameObject().GetComponent<Engine::UI::RectTransform>())
                rect->SetAnchoredPosition(rect->AnchoredPosition() +
                                          Engine::Vector2(0.f, -1.f) * RequiredButtonDrop);
    }
    LogSystem::LogManager::Log(this, required ? "Update popup shown: the update is necessary"
                                              : "Update popup shown: the update is optional");
    AnimateShow();
}

void UpdatePopup::AnimateShow() {
    Engine::Transform& t = GetTransform();
    t.SetLocalScale(Engine::Vector3(0.f));
    GetGameObject().SetActive(true);
    _shown = true;
    _sequence.Kill();
    _sequence = Engine::Tweens::Sequence()
                    .Append(Engine::Tweens::Scale(t, 1.05f, 0.28f))
                    .Append(Engine::Tweens::Scale(t, 1.f, 0.12f))
                    .SetUpdate(true)
                    .SetTarget(this);
    if (Engine::UI::Image* dimmer = _dimmer.Get())
        _sequence.Insert(0.f, Engine::Tweens::Fade(*dimmer, 0.6f, 0.4f));
    const std::pair<ButtonBase*, float> buttons[] = {{_updateButton.Get(), 0.1f}, {_laterButton.Get(), 0.2f}};
    for (const auto& [button, delay] : buttons) {
        if (!button)
            continue;
        Engine::Transform& bt = button->GetTransform();
        bt.SetLocalScale(Engine::Vector3(0.f));
        Engine::Tweens::Scale(bt, 1.f, 0.2f).SetDelay(delay).SetUpdate(true);
    }
}

void UpdatePopup::AnimateHide() {
    Engine::Transform& t = GetTransform();
    _sequence.Kill();
    _sequence = Engine::Tweens::Sequence()
                    .Append(Engine::Tweens::Scale(t, 1.05f, 0.12f))
                    .Append(Engine::Tweens::Scale(t, 0.f, 0.28f))
                    .SetUpdate(true)
                    .SetTarget(this)
                    .OnComplete([this] {
                        _shown = false; // stays active at scale 0
                        if (_dismissCallback)
                            _dismissCallback();
                    });
    if (Engine::UI::Image* dimmer = _dimmer.Get())
        _sequence.Insert(0.f, Engine::Tweens::Fade(*dimmer, 0.f, 0.4f));
}

void UpdatePopup::UpdateTapped() {
    const std::string store = StoreLink();
    if (Engine::Platform::IsMobile()) {
        const bool opened = Engine::Platform::OpenURL(store);
        LogSystem::LogManager::Log(this, std::string(opened ? "Store link handed to the URL opener: "
                                                            : "The URL opener refused the store link: ") +
                                             store);
        return;
    }
    // A desktop has no phone store to take the link: the game's web page stands in.
    const std::string page(Config::Constants::StoreWebPageLink);
    const bool opened = Engine::Platform::OpenURL(page);
    if (opened)
        LogSystem::LogManager::Log(this,
                                   "The store link " + store + " cannot open on " +
                                       std::string(Engine::Platform::Name(Engine::Platform::Current())) +
                                       "; the web page went to the URL opener instead: " + page);
    else
        LogSystem::LogManager::LogWarning(this, "The store link " + store +
                                                    " cannot open here, and the URL opener "
                                                    "refused the web page " +
                                                    page);
}

void UpdatePopup::LaterTapped() {
    if (ButtonBase* later = _laterButton.Get())
        later->OnClickEvent -= {this, &UpdatePopup::LaterTapped};
    LogSystem::LogManager::Log(this, "Update put off (later)");
    AnimateHide();
}

} // namespace Game::UI
