#pragma once
// The bot's part in advertisements: whenever the on-screen simulator shows one
// and waits for a tap, the bot presses "Complete" through the touch path, as a
// person would; under the automatic simulator policies it waits for the box to
// go. Either way it plays nothing else while an advertisement is up.

#include "TouchDriver.h"

#include <Engine/Core/Math.h>

namespace HallPass {

class BotAds {
public:
    // Runs before the bot's own play in its input step. `pressed` is the bot's
    // finger: lifted first when an advertisement comes up. Returns true while
    // an advertisement is being dealt with (the bot then does nothing else).
    bool Step(TouchDriver& touch, bool& pressed, Engine::Vector2 finger);

private:
    // Frames of the tap on "Complete": press, hold, lift, then wait for the box to go.
    int _tapFrame = 0;
};

} // namespace HallPass
