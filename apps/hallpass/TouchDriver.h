#pragma once
// Presses for tools (input scripts, the autoplay bot) through the same input
// path as a person. Where the game reads touches from the primary mouse button
// (desktop), finger 0 is played as the mouse; other fingers, and every finger on
// phones, go in as touches.

#include <Engine/Core/Math.h>

namespace Engine {
class World;
}

namespace HallPass {

class TouchDriver {
public:
    explicit TouchDriver(Engine::World& world);
    void Down(int finger, Engine::Vector2 position);
    void Move(int finger, Engine::Vector2 position);
    void Up(int finger, Engine::Vector2 position);
    void Cancel(int finger);

private:
    bool AsMouse(int finger) const;
    Engine::World& _world;
};

} // namespace HallPass
