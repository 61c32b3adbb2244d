#pragma once
// The bot on the success screen: it taps the claim button once it shows and,
// when it chose the rewarded claim, lets the video play (the simulator's own
// buttons are pressed elsewhere). After the "no video" notice, or any result
// but a completed video, it takes the plain amount, so a run never loops. With
// the plain choice it takes the plain amount straight away: the no-thanks
// button, or the plain claim button when rewarded claims are off.
//
// Runs in the input phase, while the game is in the success state.

#include <Engine/Core/Math.h>
#include <string_view>

namespace Engine {
class World;
}
namespace Game::UI {
class ButtonBase;
}

namespace HallPass {

class TouchDriver;

enum class ClaimChoice { Rewarded, Plain };

// "rewarded" or "plain"; anything else is not a choice.
bool ParseClaimChoice(std::string_view text, ClaimChoice& out);

class SuccessScreenBot {
public:
    // Frames the finger stays down on a button, and frames to wait after a tap
    // before reading the screen again.
    static constexpr int PressFrames = 2;
    static constexpr int SettleFrames = 4;

    SuccessScreenBot(TouchDriver& touch, ClaimChoice choice) : _touch(touch), _choice(choice) {}
    void SetChoice(ClaimChoice choice) { _choice = choice; }
    ClaimChoice Choice() const { return _choice; }

    // One frame in the success state; `entered` on the first frame of a new showing.
    void Run(Engine::World& world, bool entered);

private:
    void Tap(Game::UI::ButtonBase& button);

    TouchDriver& _touch;
    ClaimChoice _choice;
    bool _triedRewarded = false;
    int _pressFrames = 0; // > 0 while the finger is down
    int _settle = 0;
    Engine::Vector2 _at{0.f};
};

} // namespace HallPass
