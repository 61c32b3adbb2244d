/*
 * Wires the settings and rate-us popups to their services. For settings, SetUp stores the parts,
 * OnInstaller supplies the settings manager and version, and Initialize attaches the switch
 * handlers and applies the saved states, so they must run in that order. Present in both popups
 * starts the element animation and then hands the request to the base class.
 */
#include "ui/SettingsPopup.h"

#include "data/GameConfigManager.h"
#include "data/SettingsManager.h"
#include "services/RatingHelper.h"
#include "ui/ButtonBase.h"
#include "ui/ToggleBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Text.h>

namespace Game::Views {
namespace {
// Seconds each element takes to scale in.
constexpr float ElementDuration = 0.2f;
// Lets Present list parts that were never set: they come through as null transforms.
Engine::Transform* TransformOf(Engine::Component* c) {
    return c ? &c->GetTransform() : nullptr;
}
} // namespace

void SettingsPopup::SetUp(const Parts& p) {
    SetCloseButton(p.closeButton);
    _rateUsButton = p.rateUsButton;
    _musicToggle = p.musicToggle;
    _soundToggle = p.soundToggle;
    _vibrationToggle = p.vibrationToggle;
    _notificationToggle = p.notificationToggle;
    _termsOfUseButton = p.termsOfUseButton;
    _privacyPolicyButton = p.privacyPolicyButton;
    _versionText = p.versionText;
}

void SettingsPopup::OnInstaller(Helpers::User::SettingsManager& settingsManager,
                                Config::GameConfigManager& gameConfigManager) {
    _settingsManager = &settingsManager;
    // The version is written once, here; a later change of GameVersion would not reach the label.
    if (Engine::UI::Text* text = _versionText.Get())
        text->SetText(gameConfigManager.GameVersion);
}

void SettingsPopup::Initialize() {
    // The music, sound and vibration handlers copy this pointer and use it unchecked, so
    // OnInstaller has to run before Initialize.
    Helpers::User::SettingsManager* settings = _settingsManager;
    if (UI::ToggleBase* t = _musicToggle.Get())
        t->OnStateChanged = [settings](bool on) { settings->MusicStateChanged(on); };
    if (UI::ToggleBase* t = _soundToggle.Get())
        t->OnStateChanged = [settings](bool on) { settings->SoundStateChanged(on); };
    if (UI::ToggleBase* t = _vibrationToggle.Get())
        t->OnStateChanged = [settings](bool on) { settings->VibrationStateChanged(on); };
    // Notifications go through a member function because the change can be refused, and the switch
    // then has to react to the answer.
    if (UI::ToggleBase* t = _notificationToggle.Get())
        t->OnStateChanged = [this](bool on) { OnNotifToggleChange(on); };
    // When no settings are loaded yet, the switches keep whatever state they had, though their
    // handlers are already attached.
    if (settings && settings->Settings()) {
        const Helpers::User::SettingsData& s = *settings->Settings();
        if (UI::ToggleBase* t = _musicToggle.Get())
            t->SetState(s.Music, 0.f, false);
        if (UI::ToggleBase* t = _soundToggle.Get())
            t->SetState(s.Effects, 0.f, false);
        if (UI::ToggleBase* t = _vibrationToggle.Get())
            t->SetState(s.Vibration, 0.f, false);
        if (UI::ToggleBase* t = _notificationToggle.Get())
            t->SetState(s.Notification, 0.f, false);
    }
    if (UI::ButtonBase* rate = _rateUsButton.Get())
        rate->OnClickEvent.SubscribeOnce += {this, &SettingsPopup::RateClicked};
}

void SettingsPopup::RateClicked() {
    Helpers::Utils::RatingHelper::OnRateClicked();
}

void SettingsPopup::OnNotifToggleChange(bool notifEnabled) {
    if (!_settingsManager)
        return;
    // The answer may come later, so the callback holds a reference to the switch rather than to
    // the popup, and looks the switch up again before using it.
    Engine::Ref<UI::ToggleBase> toggle = _notificationToggle;
    // When permission is refused on a platform other than iOS, the switch stays where the player
    // put it.
    _settingsManager->NotificationStateChanged(notifEnabled, [toggle](bool granted) {
        // Refused on iOS: the switch goes back off.
        if (!granted && Engine::Platform::Current() == Engine::RuntimePlatform::IPhone)
            if (UI::ToggleBase* t = toggle.Get())
                t->SetState(false, 2.f, false); // 0.4 s
    });
}

void SettingsPopup::Present(std::shared_ptr<PopupRequest> request) {
    // Elements sharing a row value animate as a pair: music with sound at 0.3, vibration with
    // notification at 0.4, and the two links at 0.6.
    ElementAnimation({{TransformOf(_closeButton.Get()), 0.1f},
                      {TransformOf(_rateUsButton.Get()), 0.2f},
                      {TransformOf(_musicToggle.Get()), 0.3f},
                      {TransformOf(_soundToggle.Get()), 0.3f},
                      {TransformOf(_vibrationToggle.Get()), 0.4f},
                      {TransformOf(_notificationToggle.Get()), 0.4f},
                      {TransformOf(_termsOfUseButton.Get()), 0.6f},
                      {TransformOf(_privacyPolicyButton.Get()), 0.6f}},
                     ElementDuration);
    // The request is moved into the base class, so it must not be used after this call.
    PopupBase::Present(std::move(request));
}

// RateUsPopup -----------------------------------------------------------------

void RateUsPopup::SetUp(UI::ButtonBase* closeButton, UI::ButtonBase& laterButton,
                        UI::ButtonBase& rateButton) {
    // The close button may be null, while the other two are references and have to exist.
    SetCloseButton(closeButton);
    _laterButton = &laterButton;
    _rateButton = &rateButton;
}

void RateUsPopup::Initialize() {
    // Later closes the popup through Dismiss with an empty argument; Rate calls the same helper as
    // the settings popup's rate button.
    if (UI::ButtonBase* later = _laterButton.Get())
        later->OnClickEvent += {this, &RateUsPopup::LaterClicked};
    if (UI::ButtonBase* rate = _rateButton.Get())
        rate->OnClickEvent.SubscribeOnce += {this, &RateUsPopup::RateClicked};
}

void RateUsPopup::LaterClicked() {
    Dismiss({});
}
void RateUsPopup::RateClicked() {
    Helpers::Utils::RatingHelper::OnRateClicked();
} // stays open

void RateUsPopup::Present(std::shared_ptr<PopupRequest> request) {
    // The rate button comes first in the animation, ahead of the later button; the close button is
    // not animated here.
    ElementAnimation({{TransformOf(_rateButton.Get()), 0.1f}, {TransformOf(_laterButton.Get()), 0.2f}},
                     ElementDuration);
    PopupBase::Present(std::move(request));
}

} // namespace Game::Views
