/*
 * Drives the hint as a small state machine in LateUpdate: waiting, then due (`_point`), then
 * pointing (`_isPointing`), then waiting again. Initialize and StealEnded start the wait, while
 * StealStarted and LevelEnded switch the hint off. Once due, it looks for a target every frame
 * until it finds one, so a room with no candidates only postpones the gesture.
 */
#include "gameplay/PointBehaviour.h"

#include "foundation/Extensions.h"
#include "gameplay/Room.h"
#include "gameplay/StealItem.h"
#include "level/LevelData.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Tween/Tween.h>

namespace Game::Components {

using Helpers::Utils::Extensions;

namespace {
// Frame times are floats a hair over 1/30 s: a time within this of a mark has not passed it.
constexpr float TimeTolerance = 1e-4f;
const int PointId = Engine::Animator::StringToHash("point");
const int IdleId = Engine::Animator::StringToHash("idle");
} // namespace

void PointBehaviour::SetUp(Engine::Animator& handAnimator, Engine::Transform& pointDir) {
    _handAnimator = &handAnimator;
    _pointDir = &pointDir;
    _handTransform = &handAnimator.GetTransform();
}

void PointBehaviour::Awake() {
    _candidates.reserve(32);
    // Picks up the hand's transform when the animator was assigned before Awake; SetUp stores it
    // itself when it comes later.
    if (Engine::Animator* animator = _handAnimator.Get())
        _handTransform = &animator->GetTransform();
}

void PointBehaviour::ResetValues() {
    _timerStart = Engine::Time::Now();
    _point = false;
    _isPointing = false;
}

void PointBehaviour::Initialize(std::shared_ptr<Level::LevelData> levelData) {
    _active = true;
    ResetValues();
    _levelData = std::move(levelData);
}

void PointBehaviour::StealStarted() {
    if (Engine::Transform* hand = _handTransform.Get()) {
        // The 0.3 s return turn may still be running, so tweens on the hand are killed before the
        // neutral rotation is set, or they would overwrite it.
        Engine::Tweens::Kill(hand);
        hand->SetLocalRotation(Engine::Math::Identity());
    }
    _active = false;
    ResetValues();
}

void PointBehaviour::StealEnded() {
    _active = true;
    ResetValues();
}

void PointBehaviour::LevelEnded() {
    _active = false;
}

void PointBehaviour::LateUpdate() {
    if (!_active)
        return;
    const float now = Engine::Time::Now();
    // With the wait begun at 10 s, the first frame later than 15.0001 s makes the hint due;
    // `_point` then lets later frames through.
    if (now - _timerStart > IdleSeconds + TimeTolerance)
        _point = true;
    else if (!_point)
        return;
    Engine::Transform* hand = _handTransform.Get();
    if (!hand)
        return;

    if (!_isPointing) {
        Level::Room* room = _levelData ? _levelData->RoomInstance.Get() : nullptr;
        if (!room)
            return;
        std::vector<StealItem*>& candidates = _candidates;
        candidates.clear();
        // Null, hidden and soon to be destroyed items are left out, so the hand does not point at
        // something already taken away.
        for (const auto& placement : room->Placements())
            if (StealItem* item = placement.Get();
                item && item->GetGameObject().ActiveSelf() && !item->GetGameObject().IsDestroyQueued())
                candidates.push_back(item);
        if (candidates.empty())
            return;
        const Engine::Vector3 playerPosition = GetTransform().Position();
        const std::size_t nearest = Extensions::MinIndex(candidates, [&](const StealItem* item) {
            return Extensions::SquareDistance(item->GetTransform().Position(), playerPosition);
        });
        // Only the position is kept for the gesture, so the raw item pointers are not used beyond
        // this frame.
        _targetPos = candidates[nearest]->GetTransform().Position() + candidates[nearest]->PointingOffset;
        _isPointing = true;
        _pointStart = now;
        if (Engine::Animator* animator = _handAnimator.Get())
            animator->SetTrigger(PointId);
    }

    // The target stays fixed for the gesture; the aim follows the hand as the player moves.
    hand->SetForward(_targetPos - hand->Position());
    // SetForward has just replaced the whole rotation, so this correction is applied afresh each
    // frame and does not build up.
    if (Engine::Transform* dir = _pointDir.Get())
        hand->Rotate(dir->LocalEulerAngles(), Engine::Space::Self);

    if (now - _pointStart > PointSeconds + TimeTolerance) {
        // The idle wait restarts here, so the next gesture comes a full IdleSeconds after this one
        // ends.
        ResetValues();
        if (Engine::Animator* animator = _handAnimator.Get())
            animator->SetTrigger(IdleId);
        Engine::Tweens::LocalRotate(*hand, Engine::Math::Identity(), 0.3f);
    }
}

} // namespace Game::Components
