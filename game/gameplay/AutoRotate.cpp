/*
 * Turns the object by direction * speed * step: 90 degrees per second at a 0.02 s step gives 1.8
 * degrees.
 */
#include "gameplay/AutoRotate.h"

#include <Engine/Core/Time.h>
#include <Engine/Core/Transform.h>

namespace Game::Components {

void AutoRotate::FixedUpdate() {
    GetTransform().Rotate(_direction * _speed * Engine::Time::FixedDeltaTime());
}

} // namespace Game::Components
