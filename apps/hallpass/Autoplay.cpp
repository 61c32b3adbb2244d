/*
 * Plays the game by itself with one simulated finger. Each frame Run first offers control to the
 * update, ad and shop steps, any of which can end the frame by returning true; after that the
 * game's state decides what to do. In a level, Steer picks the nearest item left and turns the way
 * to it into finger movements. Press and Release keep the finger's position and its down state in
 * step with the touches sent, and the mode and progress counters carry a manoeuvre from one frame
 * to the next.
 */
#include "Autoplay.h"

#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/EnumNames.h"
#include "gameplay/GameConstants.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/StealBehaviour.h"
#include "gameplay/StealItem.h"
#include "level/LevelData.h"

#include <Engine/Composition/Container.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <Engine/Platform/Platform.h>
#include <cmath>

namespace HallPass {

using Game::Components::Player;
using Game::Components::StealItem;
using Game::Managers::GameState;

namespace {

float Width() {
    return static_cast<float>(Engine::Screen::Width());
}
float Height() {
    return static_cast<float>(Engine::Screen::Height());
}
// Where each press starts. It lies well inside the borders at which Steer lifts and presses again,
// which leaves room to slide in every direction.
Engine::Vector2 Center() {
    return {Width() * 0.5f, Height() * 0.42f};
}

// Travel height: above chairs and desks, below shelves' tops.
constexpr float TravelHeight = 1.45f;
// Horizontal distance at which the hand goes to the item's own height.
constexpr float ApproachDistance = 1.7f;

// The world's first active T, kept from frame to frame: the objects are only
// searched again once the one found has gone.
template <class T> T* Kept(const Engine::World& world, Engine::Ref<T>& kept) {
    // An object that is queued for destruction or inactive counts as gone, although the reference
    // still finds it. When the search finds nothing, it is repeated on the next call.
    T* found = kept.Get();
    if (!found || found->GetGameObject().IsDestroyQueued() || !found->GetGameObject().ActiveInHierarchy()) {
        found = world.FindObjectOfType<T>();
        kept = found;
    }
    return found;
}

} // namespace

AutoplayBot::AutoplayBot(Engine::World& world, ClaimChoice claim)
    : _world(world), _touch(world), _success(_touch, claim) {
    // The world is given a reference to this object, so the destructor has to take it out again
    // before the bot's memory goes.
    _world.AddSystem(Engine::FramePhase::Input, *this, -90);
}

AutoplayBot::~AutoplayBot() {
    _world.RemoveSystem(*this);
}

void AutoplayBot::Press(Engine::Vector2 at) {
    _finger = at;
    _touch.Down(0, at);
    _pressed = true;
}

// Sends an up only when the finger is down, so states that want no touch can call it every frame.
void AutoplayBot::Release() {
    if (_pressed)
        _touch.Up(0, _finger);
    _pressed = false;
}

void AutoplayBot::FingerDuringSteal(bool down) {
    if (!down)
        Release();
    else if (!_pressed)
        Press(Center());
}

StealItem* AutoplayBot::NearestItem(const Player& player) const {
    const Game::Managers::LevelManager* lm = Kept(_world, _levelManager);
    if (!lm || !lm->CurrentLevelData)
        return nullptr;
    const Game::Level::Room* room = lm->CurrentLevelData->RoomInstance.Get();
    if (!room)
        return nullptr;
    const Engine::Vector3 p = player.GetTransform().Position();
    StealItem* best = nullptr;
    float bestDistance = 1e9f;
    for (const Engine::Ref<StealItem>& placement : room->Placements()) {
        StealItem* item = placement.Get();
        if (!item || !item->IsActiveInLevel() || item->IsStolen() || item->GetGameObject().IsDestroyQueued())
            continue;
        // Height is left out: an item 3 m away and 2 m up counts as 3 m. At equal distances the
        // first placement wins, as only a smaller distance replaces the best.
        Engine::Vector3 d = item->GetTransform().Position() - p;
        d.y = 0.f;
        const float distance = glm::length(d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = item;
        }
    }
    return best;
}

void AutoplayBot::Steer(Player& player) {
    auto* steal = player.GetGameObject().GetComponent<Game::Components::StealBehaviour>();
    if (!steal || !player.IsActive() || steal->IsStealing()) {
        FingerDuringSteal(steal && _scripted.FingerDown(*steal));
        return;
    }
    if (steal->StealItemTimerActive()) {
        Release(); // finger up: the item pulls the hand round while its timer fills
        return;
    }
    StealItem* target = NearestItem(player);
    if (!target) {
        Release();
        return;
    }
    // Progress is measured per target. The huge starting distance makes the first frame count as
    // progress, so a new item begins with a full 60 frames before a detour.
    if (target != _target) {
        _target = target;
        _bestDistance = 1e9f;
        _framesWithoutProgress = 0;
        _detourFrames = 0;
    }
    if (!_pressed || _mode == Mode::Repress) {
        Release();
        Press(Center());
        _mode = Mode::Fine;
        return;
    }

    const Engine::Vector3 p = player.GetTransform().Position();
    const Engine::Vector3 goal = target->GetTransform().Position() + target->PointingOffset;
    Engine::Vector3 d = goal - p;
    d.y = 0.f;
    const float distance = glm::length(d);
    // Only a gain of more than 5 cm counts, so trembling in front of an obstacle doesn't reset the
    // counter.
    if (distance < _bestDistance - 0.05f) {
        _bestDistance = distance;
        _framesWithoutProgress = 0;
    } else if (++_framesWithoutProgress > 60 && _detourFrames == 0) {
        // Blocked: go round, alternating sides, for a second.
        _detourTurn = (Engine::Time::FrameCount() / 60) % 2 == 0 ? 70.f : -70.f;
        _detourFrames = 30;
        _framesWithoutProgress = 0;
        _bestDistance = 1e9f;
    }
    float desired = std::atan2(d.x, d.z) * Engine::Math::Rad2Deg;
    if (_detourFrames > 0) {
        --_detourFrames;
        desired += _detourTurn;
    }
    // Takes the shorter way round, with its sign: from 350° to 10° is +20, not -340. It starts
    // from the rotation already asked for, so a turn under way isn't asked for twice.
    const float turn = Engine::Math::DeltaAngle(player.TargetRotation(), desired);
    const float dpi = player.Dpi();

    Engine::Vector2 next = _finger;
    if (std::fabs(turn) > 30.f) {
        // Big turn: rest the finger in an edge zone, which turns at a steady rate.
        next.x = turn > 0.f ? Width() * 0.96f : Width() * 0.04f;
        _mode = Mode::Edge;
    } else {
        if (_mode == Mode::Edge) {
            // Coming back from the edge would count as a slide: lift and press anew.
            _mode = Mode::Repress;
            return;
        }
        // Converts the turn from degrees to pixels of slide, at most 8% of the width in one frame:
        // 86.4 pixels on a screen 1080 wide. What is left of the turn follows in later frames.
        next.x +=
            std::clamp(turn / Game::GameConstants::XTouchMultiplier * dpi, -Width() * 0.08f, Width() * 0.08f);
    }
    // Height: travel above the furniture, then meet the item.
    const float wantY =
        distance > ApproachDistance
            ? TravelHeight
            : Engine::Math::Clamp(goal.y, Game::GameConstants::PlayerMinY, Game::GameConstants::PlayerMaxY);
    // The floor of 1 ms prevents a division by zero below when no time has passed.
    const float dt = std::max(Engine::Time::DeltaTime(), 1e-3f);
    const float dy = (wantY - p.y) / (Game::GameConstants::YTouchMultiplier * dt) * dpi;
    next.y += std::clamp(dy, -Height() * 0.04f, Height() * 0.04f);

    // Checked in Fine mode only, since in Edge mode the finger rests at 4% or 96% of the width on
    // purpose.
    if (_mode == Mode::Fine && (next.x < Width() * 0.15f || next.x > Width() * 0.85f ||
                                next.y < Height() * 0.1f || next.y > Height() * 0.9f)) {
        _mode = Mode::Repress; // out of room for slides: press again in the middle
        return;
    }
    _finger = next;
    _touch.Move(0, _finger);
}

void AutoplayBot::Run(Engine::World& world, Engine::FramePhase, float) {
    if (_update.Run(world, _touch))
        return;
    if (_ads.Step(_touch, _pressed, _finger))
        return;
    Engine::Container* container = Game::Installers::GameInstaller::MainContainer;
    auto* gsm = container ? container->TryResolve<Game::Managers::GameStateManager>() : nullptr;
    Player* player = Kept(world, _player);
    if (!gsm || !player)
        return;
    const int state = static_cast<int>(gsm->CurrentState());
    if (state != _lastState) {
        if (state == static_cast<int>(GameState::SuccessView)) {
            ++_levelsWon;
            _framesSinceWin = 0;
        }
        _lastState = state;
        _framesInState = 0;
        _timeInState = 0.f;
    }
    // Counted after the reset above, so it is 1 in a state's first frame. The success step below
    // is told of a new win by that value.
    ++_framesInState;
    _timeInState += Engine::Time::DeltaTime();
    if (state == static_cast<int>(GameState::SuccessView))
        ++_framesSinceWin;

    if (_shop.Run(state, _framesInState))
        return;
    switch (static_cast<GameState>(state)) {
    case GameState::GameView:
        // Once the overlay has gone, touch open space to start.
        if (!_pressed && _framesInState > 12)
            Press(Center());
        break;
    case GameState::Level:
        // `_failed` stays set, so the error is logged once and not in every later frame.
        if (_timeInState > LevelTimeout && !_failed) {
            _failed = true;
            Engine::Log::Error("Autoplay: the level was not won within " +
                               std::to_string(static_cast<int>(LevelTimeout)) + " s; giving up");
        }
        Steer(*player);
        break;
    case GameState::SuccessView:
        Release();
        _success.Run(world, _framesInState == 1);
        break;
    default:
        Release();
        break;
    }
}

} // namespace HallPass
