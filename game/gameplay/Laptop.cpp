/*
 * Runs the base throw set-up first, then overwrites the local rotation of the screen, if set.
 */
#include "gameplay/Laptop.h"

#include <Engine/Core/Transform.h>

namespace Game::Components {

void Laptop::InitializeForThrow() {
    StealItemWithAnimation::InitializeForThrow();
    if (Engine::Transform* display = _display.Get())
        display->SetLocalRotation(Engine::Math::Euler(90.f, 0.f, 0.f));
}

} // namespace Game::Components
