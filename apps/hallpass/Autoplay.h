#pragma once
// The autoplay bot: plays the game through the same touch path as a person.
// On the start screen it touches open space; in a level it steers the hand
// towards the nearest item still to steal (turning with finger slides in the
// middle of the screen, or by resting the finger near an edge for big turns,
// and rising or sinking with vertical slides), lifts the finger once the item's
// timer runs, waits for the steal, and goes on until the level is won.
//
// Runs in the input phase, before the input system reads the frame's events.

#include "BotAds.h"
#include "BotShop.h"
#include "BotSteals.h"
#include "BotSuccess.h"
#include "BotUpdate.h"
#include "TouchDriver.h"

#include <Engine/Core/Math.h>
#include <Engine/Core/World.h>
#include <cstdint>

namespace Game::Components {
class Player;
class StealItem;
} // namespace Game::Components
namespace Game::Managers {
class LevelManager;
} // namespace Game::Managers

namespace HallPass {

class AutoplayBot final : public Engine::WorldSystem {
public:
    // Seconds of game time a level may take before the bot gives up.
    static constexpr float LevelTimeout = 120.f;

    explicit AutoplayBot(Engine::World& world, ClaimChoice claim = ClaimChoice::Rewarded);
    ~AutoplayBot() override;
    void Run(Engine::World& world, Engine::FramePhase phase, float deltaTime) override;

    // Levels won since the bot started.
    int LevelsWon() const { return _levelsWon; }
    // Frames spent in the success state after the last win (for a clean quit).
    int FramesSinceWin() const { return _framesSinceWin; }
    // The bot gave up on a level (logged as an error).
    bool Failed() const { return _failed; }
    // The spending choices (shop and progress screen); none and claim unless set.
    BotShop& Shop() { return _shop; }

private:
    enum class Mode { Fine, Edge, Repress };
    void Press(Engine::Vector2 at);
    void Release();
    void FingerDuringSteal(bool down);
    void Steer(Game::Components::Player& player);
    Game::Components::StealItem* NearestItem(const Game::Components::Player& player) const;

    Engine::World& _world;
    TouchDriver _touch;
    BotShop _shop{_world};
    BotUpdateAnswer _update;
    BotAds _ads;
    ScriptedStealTouches _scripted;
    SuccessScreenBot _success;
    bool _pressed = false;
    Engine::Vector2 _finger{0.f};
    Mode _mode = Mode::Fine;
    int _lastState = 0;
    int _framesInState = 0;
    int _levelsWon = 0;
    int _framesSinceWin = 0;
    bool _failed = false;
    // Stuck detection: the best distance to the target and when it last improved.
    float _bestDistance = 1e9f;
    int _framesWithoutProgress = 0;
    int _detourFrames = 0;
    float _detourTurn = 0.f;
    const void* _target = nullptr;
    // Seconds of game time in the current state (the give-up clock).
    float _timeInState = 0.f;
    // Found once, not searched for every frame.
    Engine::Ref<Game::Components::Player> _player;
    mutable Engine::Ref<Game::Managers::LevelManager> _levelManager;
};

} // namespace HallPass
