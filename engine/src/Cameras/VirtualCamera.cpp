/*
 * Computes the view of a virtual camera by following one target and aiming at another, each with
 * its own damping. UpdateState moves the transform first and aims from the new position, then
 * stores the result as the state that brains read. The _snap flag skips damping for one update.
 */
#include "CameraSystem.h"

#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <cmath>

namespace Engine {

namespace {

// Share of a gap closed in `dt` when 99 % of it closes in `dampTime` seconds.
float DampFactor(float dampTime, float dt) {
    // The natural logarithm of 100, so dt equal to dampTime leaves 1 %. Half that time closes 90
    // %, and two such steps again make 99 %, so the result does not depend on frame rate.
    constexpr float kLn100 = 4.6051702f;
    if (!(dampTime > 0.f))
        return 1.f;
    return 1.f - std::exp(-kLn100 * dt / dampTime);
}

Quaternion BindingRotation(FollowBinding binding, const Transform& target) {
    switch (binding) {
    case FollowBinding::World:
        return Math::Identity();
    case FollowBinding::TargetHeading: {
        const Vector3 f = target.Forward();
        // A target facing straight up or down has no heading to take.
        if (f.x * f.x + f.z * f.z < 1e-10f)
            return Math::Identity();
        return Math::AngleAxis(std::atan2(f.x, f.z) * Math::Rad2Deg, Math::Up);
    }
    case FollowBinding::Target:
        return target.Rotation();
    }
    return Math::Identity();
}

} // namespace

void VirtualCamera::OnEnable() {
    GetWorld().Extension<CameraSystem>().Add(*this);
    // A valid view at once; the first update of the frame snaps again, to wherever the targets are then.
    _snap = true;
    // Needs the snap: with zero delta time a damped step would not move.
    UpdateState(0.f);
    _snap = true;
}

void VirtualCamera::OnDisable() {
    if (auto* system = GetWorld().FindExtension<CameraSystem>())
        system->Remove(*this);
}

void VirtualCamera::UpdateState(float deltaTime) {
    Transform& t = GetTransform();
    if (const Transform* follow = Follow.Get()) {
        const Vector3 desired = follow->Position() + BindingRotation(Binding, *follow) * FollowOffset;
        const Vector3 now = t.Position();
        t.SetPosition(_snap ? desired : now + (desired - now) * DampFactor(FollowDamping, deltaTime));
    }
    if (const Transform* lookAt = LookAt.Get()) {
        const Vector3 direction = lookAt->Position() + LookAtOffset - t.Position();
        // A target at the camera's own position gives no direction, so the rotation stays.
        if (glm::length2(direction) > 1e-10f) {
            const Quaternion desired = Math::LookRotation(direction, Math::Up);
            t.SetRotation(_snap ? desired
                                : Math::Slerp(t.Rotation(), desired, DampFactor(AimDamping, deltaTime)));
        }
    }
    _state = {t.Position(), t.Rotation(), FieldOfView};
    _snap = false;
}

} // namespace Engine
