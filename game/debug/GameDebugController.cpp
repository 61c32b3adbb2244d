/*
 * Carries out the console's actions on the running game, looking its services up at the moment of
 * the call because it holds none itself. LoadLevel and DeleteUserData change the player data first
 * and finish with Reload, so the new scene starts from the changed data. SetCoinAmount and
 * EndLevel work on the running game without a reload.
 */
#include "debug/GameDebugController.h"

#include "data/UserDataManager.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/TransitionCanvas.h"
#include "flow/ZephSceneManager.h"
#include "foundation/LogManager.h"
#include "gameplay/Player.h"

#include <Engine/Core/World.h>
#include <algorithm>
#include <string>

namespace Game::Debug {

using Helpers::User::UserDataManager;
using LogSystem::LogManager;

namespace {

// Gives null both when no world is current and when the service is not registered, so callers have
// one pointer to test.
template <class T> T* AppService() {
    Engine::World* world = Engine::World::Current();
    return world ? world->ProjectContainer().TryResolve<T>() : nullptr;
}

} // namespace

void GameDebugController::Reload() {
    // Before the boot has the player data the game scene has nothing to play: the boot loads it itself.
    const UserDataManager* user = AppService<UserDataManager>();
    if (!user || !user->IsUserDataLoaded()) {
        LogManager::LogWarningFor<GameDebugController>("Reload: the services are not up yet");
        return;
    }
    LogManager::LogFor<GameDebugController>("Reload: loading the game scene");
    SceneUtils::ZephSceneManager::LoadScene(SceneUtils::ZephScene::Game,
                                            AppService<SceneUtils::TransitionCanvas>());
}

void GameDebugController::LoadLevel(std::int32_t level) {
    if (level <= 0)
        return;
    UserDataManager* user = AppService<UserDataManager>();
    if (!user || !user->Progress) {
        LogManager::LogWarningFor<GameDebugController>("LoadLevel: the player data is not loaded yet");
        return;
    }
    // The level is set and the save requested before Reload, since the game scene takes its level
    // from this data.
    user->Progress->Level = level;
    user->SaveUserData();
    Reload();
}

void GameDebugController::SetCoinAmount(std::int32_t amount) {
    UserDataManager* user = AppService<UserDataManager>();
    if (!user || !user->Progress) {
        LogManager::LogWarningFor<GameDebugController>("SetCoinAmount: the player data is not loaded yet");
        return;
    }
    // Works out the change in 64 bits, so the subtraction and the negation below cannot overflow.
    // With a balance of 100, an amount of 250 earns 150, and an amount of -5 becomes a target of 0
    // and spends 100. An equal amount does nothing, so no event of zero coins is raised.
    const std::int64_t target = std::max<std::int32_t>(amount, 0);
    const std::int64_t difference = target - user->Progress->CoinAmount;
    if (difference > 0)
        user->CoinEarned(static_cast<std::int32_t>(difference), "debug");
    else if (difference < 0)
        user->CoinSpent(static_cast<std::int32_t>(std::min<std::int64_t>(-difference, INT32_MAX)), "debug",
                        "debug");
}

void GameDebugController::EndLevel() {
    Engine::Container* game = Installers::GameInstaller::MainContainer;
    auto* states = game ? game->TryResolve<Managers::GameStateManager>() : nullptr;
    Engine::World* world = Engine::World::Current();
    Components::Player* player = world ? world->FindObjectOfType<Components::Player>() : nullptr;
    // The null tests stand first, so the state and the player are asked when both exist. A missing
    // world, container or player thus ends in the same warning as a wrong state.
    if (!states || !player || states->CurrentState() != Managers::GameState::Level || !player->IsActive()) {
        LogManager::LogWarningFor<GameDebugController>("EndLevel: no level is being played");
        return;
    }
    player->LevelEnded();
}

void GameDebugController::DeleteUserData() {
    LogManager::LogFor<GameDebugController>("Delete user data clicked...");
    UserDataManager* user = AppService<UserDataManager>();
    if (!user)
        return;
    user->DeleteUserData();
    // Progress is null while no player data is loaded, and then there is no player in memory to
    // replace. The new player has to be in place before Reload, or the scene would start with the
    // old one.
    if (user->Progress)
        user->StartNewPlayer();
    Reload();
}

} // namespace Game::Debug
