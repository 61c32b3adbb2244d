/*
 * Lets a live controller hand its motion to the physics world; any other controller stays where it
 * is and gets CollisionFlags::None back.
 */
#include "PhysicsWorldImpl.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Physics/CharacterController.h>

namespace Engine {

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!IsLive()) {
        // Nothing here resets the flag, so a disabled controller moved every frame logs once.
        if (!_warnedDisabled) {
            _warnedDisabled = true;
            Log::Warning(
                "CharacterController.Move on \"" + GetGameObject().Name() +
                    "\" while it is disabled or its object inactive: it does not move; enable it first",
                &GetGameObject());
        }
        return CollisionFlags::None;
    }
    return GetWorld().Extension<PhysicsWorld>()._impl->MoveCharacter(*this, motion);
}

} // namespace Engine
