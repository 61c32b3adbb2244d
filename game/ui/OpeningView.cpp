/*
 * Boots the application in one coroutine and then hands over to the game scene. OnInstaller must
 * come before Start, since the boot task uses the service pointers without checking them, while
 * the bar and the popup may be absent. Configuration comes first because the player data and
 * notification steps take it as input, and settings come before audio and haptics for the same
 * reason. AnimateLoading paces the steps, and CheckPopups finally chooses between the update popup
 * and the game.
 */
#include "ui/OpeningView.h"

#include "data/ClientEnvironment.h"
#include "data/GameConfigManager.h"
#include "data/SettingsManager.h"
#include "data/UserDataManager.h"
#include "flow/TransitionCanvas.h"
#include "flow/ZephSceneManager.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"
#include "services/AdManager.h"
#include "services/AudioManager.h"
#include "services/HapticManager.h"
#include "services/NotificationManager.h"
#include "ui/UpdatePopup.h"
#include "ui/ZephSlider.h"

#include <Engine/Core/Time.h>
#include <cstdio>

namespace Game::UI {

using LogSystem::LogManager;

void OpeningView::OnInstaller(
    Helpers::User::UserDataManager& userDataManager, Config::GameConfigManager& gameConfigManager,
    Helpers::Config::ClientEnvironment& clientEnvironment, Helpers::Ads::AdManager& adManager,
    SceneUtils::TransitionCanvas& transitionCanvas, Helpers::User::SettingsManager& settingsManager,
    Managers::NotificationManager& notificationManager, Managers::AudioManager& audioManager) {
    _userDataManager = &userDataManager;
    _gameConfigManager = &gameConfigManager;
    _clientEnvironment = &clientEnvironment;
    _adManager = &adManager;
    _transitionCanvas = &transitionCanvas;
    _settingsManager = &settingsManager;
    _notificationManager = &notificationManager;
    _audioManager = &audioManager;
}

void OpeningView::SetUp(UpdatePopup& updatePopup, ZephSlider& loadingBar) {
    _updatePopup = &updatePopup;
    _loadingBar = &loadingBar;
}

void OpeningView::Start() {
    StartTask(WaitForDependencies());
    if (ZephSlider* bar = _loadingBar.Get())
        bar->SetValue(0.f);
}

Engine::Task OpeningView::WaitForDependencies() {
    const auto environment = _clientEnvironment->EnvironmentType;
    LogManager::Log(this, "Boot: configuration");
    _gameConfigManager->OnInitialize(environment);
    // Polled once a frame, so the scene keeps running while the configuration loads. The steps
    // below read GetConfig(), so none of them may move above this wait.
    while (!_gameConfigManager->IsInitialized())
        co_await Engine::NextFrame{};
    LogManager::Log(this, "Configuration ready; game version " + _gameConfigManager->GameVersion);
    co_await AnimateLoading(0.3f);

    LogManager::Log(this, "Boot: player data");
    _userDataManager->Initialize(_gameConfigManager->GetConfig());
    while (!_userDataManager->IsUserDataLoaded())
        co_await Engine::NextFrame{};
    co_await AnimateLoading(0.6f);

    LogManager::Log(this, "Boot: ads");
    // Calling an empty std::function throws, so a scene that sets no advertisement step skips it
    // here.
    if (InitializeAds)
        InitializeAds();
    LogManager::Log(this, "Boot: settings");
    _settingsManager->Initialize();
    LogManager::Log(this, "Boot: audio");
    _audioManager->Initialize(*_settingsManager->Settings());
    // The music loop runs from here on, for the whole run.
    _audioManager->Play(Managers::AudioType::Chinese, true, 1.f, 1.f);
    LogManager::Log(this, "Boot: haptics");
    Managers::HapticManager::Initialize(*_settingsManager, *_settingsManager->Settings());
    LogManager::Log(this, "Boot: notifications");
    _notificationManager->Initialize(_gameConfigManager->GetConfig());
    co_await AnimateLoading(1.f);

    LogManager::Log(this, "Boot: update check");
    // Set before the update check, so BootFinished() is already true while an update popup is open
    // and the game has not started to load.
    _bootFinished = true;
    CheckPopups();
}

// Moves the bar in a straight line from its present value to percent, with one write per frame.
// From 0.3 to 0.6, 0.25 s into the 0.5 s, it stands at 0.3 + 0.3 * 0.25 / 0.5 = 0.45. Without a
// bar the step still takes its time.
Engine::Task OpeningView::AnimateLoading(float percent) {
    ZephSlider* bar = _loadingBar.Get();
    const float start = bar ? bar->GetValue() : 0.f;
    float elapsed = 0.f;
    while (true) {
        // Looked up again after every wait, because the bar may be gone by the next frame.
        bar = _loadingBar.Get();
        // The last frame tends to land past the end, where the formula would overshoot: from 0.3
        // to 0.6 it gives 0.612 at 0.52 s. Writing percent itself ends the step exactly.
        if (elapsed > LoadingStepSeconds) {
            if (bar)
                bar->SetValue(percent);
            break;
        }
        if (bar)
            bar->SetValue(start + (percent - start) * elapsed / LoadingStepSeconds);
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::DeltaTime();
    }
    char text[64];
    std::snprintf(text, sizeof text, "Loading bar at %.1f after %.2f s", static_cast<double>(percent),
                  static_cast<double>(elapsed));
    LogManager::Log(this, text);
}

// Runs at the end of the boot and again from the popup's callback, so the decision is taken
// afresh: an update still reported as necessary brings the popup back instead of the game.
void OpeningView::CheckPopups() {
    if (!ShowUpdatePopupIfNecessary())
        LoadGame();
}

bool OpeningView::ShowUpdatePopupIfNecessary() {
    bool available = false, necessary = false;
    std::string version;
    _gameConfigManager->IsUpdateAvailable(available, necessary, version);
    if (!available)
        return false;
    // An optional update is skipped when the player was last asked about this same version; a
    // different version is offered again. A necessary update passes regardless, and missing
    // progress counts as not asked yet.
    const auto& progress = _userDataManager->Progress;
    if (progress && progress->LastAskedAppVersion == version && !necessary)
        return false;
    _userDataManager->AskedToUpdate(version);
    UpdatePopup* popup = _updatePopup.Get();
    if (!popup) {
        LogManager::LogError(
            this, "No update popup in the opening scene; set one with SetUp so updates can be offered");
        return false;
    }
    LogManager::Log(this, "Update " + version + (necessary ? " is necessary" : " is available"));
    popup->Show(necessary, [this] { CheckPopups(); });
    return true;
}

void OpeningView::LoadGame() {
    if (!LoadGameScene || _gameLoadStarted)
        return;
    // Set before the load starts, so a repeated call from the popup's callback cannot start a
    // second one.
    _gameLoadStarted = true;
    SceneUtils::ZephSceneManager::LoadScene(SceneUtils::ZephScene::Game, _transitionCanvas);
}

} // namespace Game::UI
