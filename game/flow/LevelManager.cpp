/*
 * Builds, starts and closes each level in response to the state machine's change event, and
 * reports back to it when the level is won. OnInject subscribes, Start sets off the first load,
 * and from then on the state changes call the private steps. CurrentLevelData links these steps:
 * CreateLevelData fills it, and the later ones return early while it is null. A win is booked in
 * the user's progress before the success state is requested, and the next LevelLoad reads that
 * progress again.
 */
#include "flow/LevelManager.h"

#include "data/UserDataManager.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "level/LevelData.h"
#include "level/LevelDataManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/RatingHelper.h"

#include <Engine/Composition/Container.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>

namespace Game::Managers {

using Helpers::Utils::Extensions;
using LogSystem::LogManager;

void LevelManager::OnInject(GameStateManager& gameStateManager, Level::LevelDataManager& levelDataManager,
                            Helpers::User::UserDataManager& userDataManager, Components::Player& player,
                            Components::CameraController& cameraController,
                            Helpers::Ads::AdManager& adManager) {
    _gameStateManager = &gameStateManager;
    _levelDataManager = &levelDataManager;
    _userDataManager = &userDataManager;
    _player = &player;
    _cameraController = &cameraController;
    _adManager = &adManager;
    // Hands over the templates given to SetUp, so SetUp has to run before injection.
    _levelDataManager->Initialize(_roomTemplates);
    // Subscribing here rather than in Start matters: Start raises the first LevelLoad at once, and
    // without this handler no level would be built.
    _gameStateManager->OnStateChanged += {this, &LevelManager::OnStateChanged};
}

void LevelManager::Start() {
    if (!_gameStateManager || !_adManager) {
        LogManager::LogError(this, "Not composed: the level manager starts the game once the game scene's "
                                   "installer has injected it (GameInstaller)");
        return;
    }
    // Runs LevelLoad and, if a level was built, GameView before it returns; the banner is
    // requested after that in either case.
    _gameStateManager->OnGameStart();
    _adManager->ShowBanner();
}

void LevelManager::OnDestroy() {
    // The pointer is null when the component was never injected, and then there is no subscription
    // to remove.
    if (_gameStateManager)
        _gameStateManager->OnStateChanged -= {this, &LevelManager::OnStateChanged};
}

void LevelManager::OnStateChanged(GameState newState) {
    switch (newState) {
    case GameState::LevelLoad:
        CreateLevelData();
        break;
    case GameState::GameView:
        GameView();
        break;
    case GameState::Level:
        LevelStart();
        break;
    case GameState::SuccessView:
        // SuccessView is entered from the overlay's completion callback, so with a visible overlay
        // the room disappears behind it. The level record itself stays until the next LevelLoad
        // replaces it.
        if (CurrentLevelData)
            if (Level::Room* room = CurrentLevelData->RoomInstance.Get())
                Engine::Destroy(room->GetGameObject());
        break;
    default:
        break;
    }
}

// Builds the level for the saved progress in a fixed order: record, room, player, then the room's
// contents. It runs inside the LevelLoad announcement, the only time at which LevelLoadFailed is
// accepted.
void LevelManager::CreateLevelData() {
    const std::int32_t level = _userDataManager->Progress->Level;
    const std::int32_t coins = _userDataManager->Progress->CoinAmount;
    CurrentLevelData = _levelDataManager->GetLevelDataFor(level, coins);
    if (!CurrentLevelData) {
        // The level's room kind has no template (or the list is unusable): play
        // the first configured level whose room exists rather than a dead screen.
        CurrentLevelData = _levelDataManager->GetFallbackLevelDataFor(level, coins);
        if (!CurrentLevelData) {
            // Nothing to play: the change stops here, and the screens offer the built-in list.
            _gameStateManager->LevelLoadFailed(_levelDataManager->LastError());
            // CurrentLevelData is null here, and no room, player position or completion handler
            // has been set up for this load.
            return;
        }
        LogManager::LogWarning(this, Extensions::Format("Level {0} plays a {1} in its place", level,
                                                        CurrentLevelData->RoomTemplate->Type));
    }

    Engine::Container* container = Installers::GameInstaller::MainContainer;
    const auto roomTemplate = CurrentLevelData->RoomTemplate;
    auto build = [&roomTemplate](Engine::Transform* parent) -> Level::Room& {
        return roomTemplate->Build(parent);
    };
    // Going through the container lets it take part in creating the room; without one the template
    // builds the room directly, with no parent.
    Level::Room& room = container ? container->Instantiate(build) : build(nullptr);
    // Linked before room.Initialize, which receives this record and can then find its room in it.
    CurrentLevelData->RoomInstance = &room;

    Engine::Transform* start = room.PlayerStart.Get();
    Components::Player& player = *_player;
    // A room without a start point puts the player at the origin with zero rotation.
    player.Initialize(start ? start->Position() : Engine::Vector3{0.f},
                      start ? start->EulerAngles() : Engine::Vector3{0.f});
    room.Initialize(*CurrentLevelData, _cameraController ? _cameraController->Camera.Get() : nullptr);
    // Registered anew for each built level; a load that stopped earlier never gets here.
    player.Completed.InvokeOnce += {this, &LevelManager::LevelComplete};
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SetLevel(level);
}

// Switches the level list, corrects the saved level and starts the loop again. A saved level of 0
// or -3 becomes 1, while 5 stays 5. True means the list was accepted and a load was attempted; a
// load that stops even then is reported through OnLevelLoadFailed.
bool LevelManager::PlayBuiltInLevels() {
    if (!_levelDataManager || !_levelDataManager->UseBuiltInLevels())
        return false;
    if (_userDataManager->Progress->Level < 1) {
        LogManager::LogWarning(this,
                               Extensions::Format("The saved level {0} is not a level; starting at level 1",
                                                  _userDataManager->Progress->Level));
        _userDataManager->Progress->Level = 1;
    }
    _gameStateManager->OnGameStart();
    return true;
}

void LevelManager::GameView() {
    if (!CurrentLevelData)
        return;
    if (CurrentLevelData->Level == 2)
        Helpers::Utils::RatingHelper::OnRateClicked();
    // Needs both a level of 3 or more and a win counted by this manager. Opening the game at level
    // 5 shows no ad on the first start screen, because the count is still 0; after one win the
    // next start screen at level 3 or above requests one.
    if (CurrentLevelData->Level >= 3 && _successCount >= 1)
        _adManager->ShowInterstitialAd(Helpers::Ads::InterstitialRequest("level_complete"));
}

void LevelManager::LevelStart() {
    if (!CurrentLevelData)
        return;
    const std::int32_t level = CurrentLevelData->Level;
    LogManager::Log(this, Extensions::Format("Started Level {0}", level));
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LevelStarted(level);
    _player->LevelStarted();
    // Read afresh when play starts instead of reusing the amount from LevelLoad, so a balance
    // changed on the start screen is taken into account.
    CurrentLevelData->InitialCoinAmount = _userDataManager->Progress->CoinAmount;
    // Base for the frame count in the win log: a start at frame 1200 and a win at frame 1500 give
    // 300.
    _levelStartFrame = Engine::Time::FrameCount();
}

void LevelManager::LevelComplete() {
    if (!CurrentLevelData)
        return;
    // Copied before the progress is advanced, so analytics and the log name the level just won.
    const std::int32_t level = CurrentLevelData->Level;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LevelCompleted(level);
    _userDataManager->LevelPassed();
    _userDataManager->CoinEarned(CurrentLevelData->EarningsInLevel, "level_complete");
    const Level::Room* room = CurrentLevelData->RoomInstance.Get();
    // Logged after CoinEarned, so the coin figure is the balance once the earnings were booked. A
    // room that no longer exists is logged as None.
    LogManager::Log(
        this, Extensions::Format("Level {0} won: room {1}, items {2}, frames {3}, coins {4}", level,
                                 room ? room->Type : Level::RoomType::None,
                                 static_cast<std::int64_t>(CurrentLevelData->StolenItems.size()),
                                 static_cast<std::int64_t>(Engine::Time::FrameCount() - _levelStartFrame),
                                 _userDataManager->Progress->CoinAmount));
    _gameStateManager->LevelSuccess();
    // While the overlay fades in, the count has already risen when SuccessView is announced.
    // Without an overlay image that announcement happens inside the call above, before this
    // increment.
    ++_successCount;
}

} // namespace Game::Managers
