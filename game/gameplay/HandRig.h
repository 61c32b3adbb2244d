#pragma once
// A rigged hand: its root transform (this component's) and its joints. Copies
// or tweens one rig onto another: the visible hand onto an animated hand, onto
// a grip pose placed on an item, or back to a remembered finger pose.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <vector>

namespace Game::Components {

class HandRig : public Engine::Component {
public:
    // The joints. Two rigs copied onto each other list corresponding joints at the
    // same index, and the source lists at least as many as the target.
    std::vector<Engine::Ref<Engine::Transform>> RigTransforms;

    // Own world pose to other's; with `syncFingers` each joint's local pose too.
    void Sync(const HandRig& other, bool syncFingers);
    // Tweens to other's pose (read once, now) at `speed` world units per second,
    // linearly; the joints too with `syncFingers`. Ends when the tween completes.
    Engine::Task MoveToPosition(const HandRig& other, float speed, bool syncFingers);
    // Remembers every joint's local position and rotation.
    void CaptureFingerStates();
    // Moves every joint part of the way (`lerp`, clamped to 0..1) back to the remembered pose.
    void MoveFingersToCapturedState(float lerp);

private:
    // Sized on the first capture and not resized after.
    std::vector<Engine::Vector3> _localPositions;
    std::vector<Engine::Quaternion> _localRotations;
};

} // namespace Game::Components
