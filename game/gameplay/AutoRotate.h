#pragma once
// Spins its object at a constant rate, every physics step.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>

namespace Game::Components {

class AutoRotate : public Engine::Component {
public:
    // Scene set-up: `speed` in degrees per second, `direction` the axis weights
    // of the turn about the object's own axes.
    void SetUp(float speed, Engine::Vector3 direction) {
        _speed = speed;
        _direction = direction;
    }

protected:
    void FixedUpdate() override;

private:
    float _speed = 90.f;
    Engine::Vector3 _direction{0, 1, 0};
};

} // namespace Game::Components
