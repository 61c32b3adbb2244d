#pragma once
// VirtualCamera: a view the camera brain can show. It is live while it is
// enabled and its object active; of the live ones the brain shows the one with
// the highest Priority, and among equals the one activated most recently. (The
// game keeps exactly one active: it deactivates the old camera and activates
// the new one.)
//
// Each frame, in FramePhase::Camera (after LateUpdate and the late tweens), an
// enabled virtual camera moves its own transform: to Follow's position plus
// FollowOffset (in the space Binding names), and turns to look at LookAt's
// position plus LookAtOffset, each with its damping. Without Follow it stays
// where it was put; without LookAt it keeps its rotation. On the frame it
// becomes active it takes its targets' pose at once, without damping.

#include <Engine/Cameras/CameraBlend.h>
#include <Engine/Core/Component.h>
#include <cstdint>

namespace Engine {

class Transform;

// The space FollowOffset is in.
enum class FollowBinding : std::uint8_t {
    World,         // world axes
    TargetHeading, // turned with the target's heading about +Y only
    Target,        // turned with the target's full rotation
};

class VirtualCamera final : public Component {
public:
    int Priority = 10;                    // higher wins; equal: the most recently activated
    Ref<Transform> Follow;                // empty: the camera stays where it was put
    Vector3 FollowOffset{0.f, 2.f, -4.f}; // world units, in Binding's space
    FollowBinding Binding = FollowBinding::World;
    float FollowDamping = 0.f; // seconds to close 99 % of a gap; 0 follows rigidly
    Ref<Transform> LookAt;     // empty: the camera keeps its rotation
    Vector3 LookAtOffset{0.f}; // world units, added to LookAt's position
    float AimDamping = 0.f;    // seconds to turn 99 % of the way; 0 aims rigidly
    float FieldOfView = 60.f;  // vertical, degrees

    // What the camera shows, as of its last update.
    const CameraState& State() const { return _state; }
    // The next update takes the targets' pose at once, without damping.
    void SnapToTargets() { _snap = true; }
    // Moves the camera's transform for this frame; the camera system calls it.
    void UpdateState(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraSystem;
    CameraState _state;
    std::uint64_t _activation = 0; // when it was last activated, in the world's count
    bool _snap = true;
};

} // namespace Engine
