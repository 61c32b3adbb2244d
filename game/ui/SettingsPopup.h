/*
 * Declares two popups that share the PopupBase life cycle and differ in their parts and Type.
 * SettingsPopup passes switch changes to the settings manager, while RateUsPopup only offers to
 * rate or to postpone. Both take their widgets through SetUp before Initialize attaches the
 * handlers.
 */
#pragma once
// The settings popup: music, sound, vibration and notification switches, a
// rate button, the terms-of-use and privacy-policy links (link buttons that
// carry their own action) and the game's version label.

#include "ui/PopupBase.h"

#include <Engine/Core/Object.h>

namespace Engine::UI {
class Text;
}
namespace Helpers::User {
class SettingsManager;
}
namespace Game::Config {
class GameConfigManager;
}
namespace Game::UI {
class ButtonBase;
class ToggleBase;
} // namespace Game::UI

namespace Game::Views {

class SettingsPopup : public PopupBase {
public:
    // Parts default to null, and the popup checks each switch, the rate button and the version
    // label before using it, so a layout may leave some out.
    struct Parts {
        UI::ButtonBase* closeButton = nullptr;
        UI::ButtonBase* rateUsButton = nullptr;
        UI::ToggleBase* musicToggle = nullptr;
        UI::ToggleBase* soundToggle = nullptr;
        UI::ToggleBase* vibrationToggle = nullptr;
        UI::ToggleBase* notificationToggle = nullptr;
        UI::ButtonBase* termsOfUseButton = nullptr;
        UI::ButtonBase* privacyPolicyButton = nullptr;
        Engine::UI::Text* versionText = nullptr;
    };
    void SetUp(const Parts& parts);
    void OnInstaller(Helpers::User::SettingsManager& settingsManager,
                     Config::GameConfigManager& gameConfigManager);

    PopupType Type() const override { return PopupType::Settings; }
    void Initialize() override;
    void Present(std::shared_ptr<PopupRequest> request) override;

private:
    // Forwards the wish to the settings manager and does nothing while no manager is set.
    void OnNotifToggleChange(bool notifEnabled);
    void RateClicked();

    Engine::Ref<UI::ButtonBase> _rateUsButton;
    Engine::Ref<UI::ToggleBase> _musicToggle, _soundToggle, _vibrationToggle, _notificationToggle;
    // Kept only for the opening animation; this class attaches no click handler to them.
    Engine::Ref<UI::ButtonBase> _termsOfUseButton, _privacyPolicyButton;
    Engine::Ref<Engine::UI::Text> _versionText;
    // Not owned, and null until OnInstaller runs; the manager has to outlive the switch handlers
    // that hold this pointer.
    Helpers::User::SettingsManager* _settingsManager = nullptr;
};

class RateUsPopup : public PopupBase {
public:
    void SetUp(UI::ButtonBase* closeButton, UI::ButtonBase& laterButton, UI::ButtonBase& rateButton);
    PopupType Type() const override { return PopupType::RateUs; }
    void Initialize() override;
    void Present(std::shared_ptr<PopupRequest> request) override;

private:
    void LaterClicked();
    void RateClicked();

    Engine::Ref<UI::ButtonBase> _laterButton, _rateButton;
};

} // namespace Game::Views
