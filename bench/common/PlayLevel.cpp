#include "PlayLevel.h"

#include "Scenes/GameScene.h"
#include "data/UserDataManager.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/EnumNames.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "level/LevelData.h"

#include <Engine/Composition/Container.h>
#include <Engine/Platform/Platform.h>

namespace Bench {
namespace {

Game::Managers::GameStateManager* Machine() {
    Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
    return c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
}

} // namespace

bool PlayLevel::Start(int level, std::string& error) {
    auto step = [this] { _world.Step(1.f / 30.f); };
    // The opening's loading bar, the game scene, then the level's start screen: its length follows the boot.
    auto toStartScreen = [&] {
        for (int i = 0; i < 900; ++i) {
            if (auto* gsm = Machine(); gsm && gsm->CurrentState() == Game::Managers::GameState::GameView)
                break;
            step();
        }
        for (int i = 0; i < 10; ++i)
            step(); // the start screen's own entrance
    };
    toStartScreen();
    if (level != 1) {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        auto* user = c ? c->TryResolve<Helpers::User::UserDataManager>() : nullptr;
        if (!user || !user->Progress) {
            error = "no player data";
            return false;
        }
        user->Progress->Level = level;
        _world.LoadScene(Content::Scenes::GameSceneName);
        step(); // the old scene goes
        toStartScreen();
    }
    const float w = static_cast<float>(Engine::Screen::Width()),
                h = static_cast<float>(Engine::Screen::Height());
    _touch.Down(0, {w * 0.5f, h * 0.42f}); // open space on the start screen
    step();
    auto* gsm = Machine();
    if (!gsm || gsm->CurrentState() != Game::Managers::GameState::Level) {
        error = "level " + std::to_string(level) + " did not start";
        return false;
    }
    // Rise above the desks' items before the turn.
    for (int i = 0; i < 20; ++i) {
        _touch.Move(0, {w * 0.5f, h * (0.42f + 0.031f * static_cast<float>(i + 1))});
        step();
    }
    return true;
}

Engine::Vector2 PlayLevel::EdgeZone() {
    return {static_cast<float>(Engine::Screen::Width()) * 0.037f,
            static_cast<float>(Engine::Screen::Height()) * 1.04f};
}

std::string PlayLevel::Room() const {
    const auto* lm = _world.FindObjectOfType<Game::Managers::LevelManager>();
    const auto* room = lm && lm->CurrentLevelData ? lm->CurrentLevelData->RoomInstance.Get() : nullptr;
    return room ? Helpers::Utils::EnumToString(room->Type) : "none";
}

bool PlayLevel::Steering() const {
    const auto* player = _world.FindObjectOfType<Game::Components::Player>();
    return player && player->IsActive();
}

} // namespace Bench
