/*
 * Copies, tweens or partly blends one rig's pose onto another, pairing joints purely by list
 * index. Roots are matched in world space and joints in local space, so a finger pose carries over
 * wherever the two hands stand. CaptureFingerStates fills the buffers that
 * MoveFingersToCapturedState blends towards; with nothing captured, the blend changes nothing.
 */
#include "gameplay/HandRig.h"

#include <Engine/Core/Transform.h>
#include <Engine/Tween/Tween.h>
#include <algorithm>

namespace Game::Components {

void HandRig::Sync(const HandRig& other, bool syncFingers) {
    GetTransform().SetPositionAndRotation(other.GetTransform().Position(), other.GetTransform().Rotation());
    if (!syncFingers)
        return;
    // The shorter list sets the bound, so surplus joints on either side keep their pose, as do
    // pairs with a null joint.
    const std::size_t n = std::min(RigTransforms.size(), other.RigTransforms.size());
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Transform* mine = RigTransforms[i].Get();
        const Engine::Transform* theirs = other.RigTransforms[i].Get();
        if (mine && theirs)
            mine->SetLocalPositionAndRotation(theirs->LocalPosition(), theirs->LocalRotation());
    }
}

Engine::Task HandRig::MoveToPosition(const HandRig& other, float speed, bool syncFingers) {
    Engine::Transform& self = GetTransform();
    const Engine::Vector3 targetPosition = other.GetTransform().Position();
    const Engine::Quaternion targetRotation = other.GetTransform().Rotation();
    // 0.5 units at speed 2 takes 0.25 s. The distance alone sets the time, so a rig already in
    // place, or a speed of zero or less, gives duration 0 even if there is still rotation to
    // cover.
    const float duration =
        speed > 0.f ? Engine::Math::Distance(self.Position(), targetPosition) / speed : 0.f;

    Engine::Tween sequence = Engine::Tweens::Sequence();
    sequence.Insert(0.f, Engine::Tweens::Move(self, targetPosition, duration).SetEase(Engine::Ease::Linear))
        .Insert(0.f, Engine::Tweens::Rotate(self, targetRotation, duration).SetEase(Engine::Ease::Linear));
    if (syncFingers) {
        const std::size_t n = std::min(RigTransforms.size(), other.RigTransforms.size());
        for (std::size_t i = 0; i < n; ++i) {
            Engine::Transform* mine = RigTransforms[i].Get();
            const Engine::Transform* theirs = other.RigTransforms[i].Get();
            if (!mine || !theirs)
                continue;
            sequence.Insert(0.f, Engine::Tweens::LocalMove(*mine, theirs->LocalPosition(), duration))
                .Insert(0.f, Engine::Tweens::LocalRotate(*mine, theirs->LocalRotation(), duration));
        }
    }
    sequence.SetEase(Engine::Ease::Linear).SetTarget(&self);
    // Ends when the sequence completes, or is killed with its target.
    co_await Engine::WaitUntil([sequence] { return !sequence.IsActive(); });
}

void HandRig::CaptureFingerStates() {
    if (_localPositions.empty() && _localRotations.empty()) {
        _localPositions.resize(RigTransforms.size());
        _localRotations.resize(RigTransforms.size());
    }
    // The buffers keep their first size, so a joint added to the list after that capture has no
    // slot and is passed over.
    const std::size_t n = std::min(RigTransforms.size(), _localPositions.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (const Engine::Transform* t = RigTransforms[i].Get()) {
            _localPositions[i] = t->LocalPosition();
            _localRotations[i] = t->LocalRotation();
        }
    }
}

void HandRig::MoveFingersToCapturedState(float lerp) {
    const float f = Engine::Math::Clamp01(lerp);
    const std::size_t n = std::min(RigTransforms.size(), _localPositions.size());
    for (std::size_t i = 0; i < n; ++i) {
        Engine::Transform* t = RigTransforms[i].Get();
        if (!t)
            continue;
        // The blend starts from the present pose, not from a fixed one, so repeated calls add up:
        // 0.5 twice covers 0.75 of the way. At 1 the captured values are assigned directly, which
        // avoids rounding error.
        const Engine::Vector3 p = t->LocalPosition() + (_localPositions[i] - t->LocalPosition()) * f;
        const Engine::Quaternion q =
            f >= 1.f ? _localRotations[i] : Engine::Math::Nlerp(t->LocalRotation(), _localRotations[i], f);
        t->SetLocalPositionAndRotation(f >= 1.f ? _localPositions[i] : p, q);
    }
}

} // namespace Game::Components
