#pragma once
// The loading screen of the opening scene. On its first frame it starts the
// boot task, which brings the application's services up one after another
// behind the loading bar (0 -> 0.3 -> 0.6 -> 1, each step animated over at
// least 0.5 s of game time), offers an update when the configuration asks for
// one, and then loads the game scene behind the transition overlay.
//
// Each step is logged as it runs, so a run's log shows the boot order with
// the frame of every step.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <functional>

namespace Game::Config {
class GameConfigManager;
}
namespace Helpers::User {
class UserDataManager;
class SettingsManager;
} // namespace Helpers::User
namespace Helpers::Config {
class ClientEnvironment;
}
namespace Helpers::Ads {
class AdManager;
}
namespace SceneUtils {
class TransitionCanvas;
}
namespace Game::Managers {
class NotificationManager;
class AudioManager;
} // namespace Game::Managers

namespace Game::UI {

class UpdatePopup;
class ZephSlider;

class OpeningView : public Engine::Component {
public:
    void OnInstaller(Helpers::User::UserDataManager& userDataManager,
                     Config::GameConfigManager& gameConfigManager,
                     Helpers::Config::ClientEnvironment& clientEnvironment,
                     Helpers::Ads::AdManager& adManager, SceneUtils::TransitionCanvas& transitionCanvas,
                     Helpers::User::SettingsManager& settingsManager,
                     Managers::NotificationManager& notificationManager,
                     Managers::AudioManager& audioManager);
    // Scene set-up.
    void SetUp(UpdatePopup& updatePopup, ZephSlider& loadingBar);

    // The advertisement step's work (the ad manager's start with the player's
    // id, the configuration and the environment); set by the scene.
    std::function<void()> InitializeAds;
    // False: stop after the update check instead of loading the game (tools, tests).
    bool LoadGameScene = true;

    bool BootFinished() const { return _bootFinished; }
    bool GameLoadStarted() const { return _gameLoadStarted; }

    // Game-time seconds of each loading-bar animation.
    static constexpr float LoadingStepSeconds = 0.5f;

protected:
    void Start() override;

private:
    Engine::Task WaitForDependencies();
    Engine::Task AnimateLoading(float percent);
    void CheckPopups();
    bool ShowUpdatePopupIfNecessary();
    void LoadGame();

    Helpers::User::UserDataManager* _userDataManager = nullptr;
    Config::GameConfigManager* _gameConfigManager = nullptr;
    Helpers::Config::ClientEnvironment* _clientEnvironment = nullptr;
    Helpers::Ads::AdManager* _adManager = nullptr;
    Helpers::User::SettingsManager* _settingsManager = nullptr;
    Managers::NotificationManager* _notificationManager = nullptr;
    SceneUtils::TransitionCanvas* _transitionCanvas = nullptr;
    Managers::AudioManager* _audioManager = nullptr;
    Engine::Ref<UpdatePopup> _updatePopup;
    Engine::Ref<ZephSlider> _loadingBar;
    bool _bootFinished = false;
    bool _gameLoadStarted = false;
};

} // namespace Game::UI
