/*
 * Brings a running world to a chosen level by stepping it and feeding it touches, and hands out
 * scratch folders that are deleted at exit. Start does the work in order: step until the start
 * screen is up, reload the game scene if the saved level or the state does not fit, then touch and
 * drag. It returns with finger 0 still down, which Steer and the next Start rely on. Services are
 * looked up through the main container when needed, because a scene load replaces the state
 * machine.
 */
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
#include <cstdlib>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace Bench {

// Only builds the path; creating the folder is left to the caller. The exit handler is registered
// once, on the first call, after `made` is constructed, so it runs before that list is destroyed.
std::filesystem::path DataFolder(std::string_view name) {
    static std::vector<std::filesystem::path> made;
    if (made.empty())
        std::atexit([] {
            std::error_code ec;
            for (const auto& folder : made)
                std::filesystem::remove_all(folder, ec);
        });
    made.push_back(std::filesystem::temp_directory_path() /
                   (std::string(name) + "-" + std::to_string(::getpid())));
    return made.back();
}
namespace {

Game::Managers::GameStateManager* Machine() {
    Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
    return c ? c->TryResolve<Game::Managers::GameStateManager>() : nullptr;
}

} // namespace

bool PlayLevel::Start(int level, std::string& error) {
    auto step = [this] { _world.Step(1.f / 30.f); };
    // Steps until the game scene's start screen takes touches (at most `frames`).
    auto untilStartScreen = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            auto* gsm = Machine();
            if (gsm && gsm->CurrentState() == Game::Managers::GameState::GameView)
                return true;
        }
        return false;
    };
    // A limit per wait, in steps of 1/30 s.
    constexpr int MaxFrames = 900; // 30 s of game time: the opening and loading run far quicker
    if (!_booted) {
        if (!untilStartScreen(MaxFrames)) {
            error = "the start screen did not come up";
            return false;
        }
        _booted = true;
    }
    Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
    auto* user = c ? c->TryResolve<Helpers::User::UserDataManager>() : nullptr;
    if (!user || !user->Progress) {
        error = "no player data";
        return false;
    }
    auto* current = Machine();
    // No reload when the saved level already matches and the start screen is up. Asking for the
    // level in play does reload, since the state is then Level.
    if (user->Progress->Level != level || !current ||
        current->CurrentState() != Game::Managers::GameState::GameView) {
        if (_holding)
            _touch.Up(0, EdgeZone()); // the last level's steering finger
        _holding = false;
        user->Progress->Level = level;
        _world.LoadScene(Content::Scenes::GameSceneName);
        step(); // the old game scene and its state machine go
        if (!untilStartScreen(MaxFrames)) {
            error = "level " + std::to_string(level) + "'s start screen did not come up";
            return false;
        }
    }
    for (int i = 0; i < 10; ++i)
        step(); // the overlay fades off the start screen
    const float w = static_cast<float>(Engine::Screen::Width()),
                h = static_cast<float>(Engine::Screen::Height());
    _touch.Down(0, {w * 0.5f, h * 0.42f}); // open space on the start screen
    _holding = true;
    step();
    auto* gsm = Machine();
    if (!gsm || gsm->CurrentState() != Game::Managers::GameState::Level) {
        error = "level " + std::to_string(level) + " did not start";
        return false;
    }
    // Rise above the desks' items before the turn.
    for (int i = 0; i < 20; ++i) {
        // Ends at 0.42 + 0.031 * 20 = 1.04 of the height, the height of EdgeZone, so the first
        // Steer moves the finger sideways only.
        _touch.Move(0, {w * 0.5f, h * (0.42f + 0.031f * static_cast<float>(i + 1))});
        step();
    }
    return true;
}

// Scales with the screen: at 540 x 960 this is about (20, 998), a little beyond the top.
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
