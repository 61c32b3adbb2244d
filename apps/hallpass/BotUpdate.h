#pragma once
// The bot's answer to the update panel of the opening scene: an optional
// update is put off with "later" (tapped through the touch path once the panel
// has opened), so bot runs go on to the game. A necessary update has no
// answer: the bot waits, as a player would have to.

#include "TouchDriver.h"

namespace Engine {
class World;
}

namespace HallPass {

class BotUpdateAnswer {
public:
    // True while the bot is busy with the panel this frame.
    bool Run(Engine::World& world, TouchDriver& touch);

private:
    bool _pressed = false;
    Engine::Vector2 _at{0.f};
};

} // namespace HallPass
