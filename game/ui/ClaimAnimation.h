#pragma once
// ClaimAnimation: a timed money effect. Play shows its own object (whose
// children animate the money in the scene), pulses the haptics while the money
// appears and again while it disappears, and after the total duration calls
// back and hides itself. No screen starts it today; it is kept for placements
// that celebrate a claim.

#include <Engine/Core/Component.h>
#include <Engine/Core/InplaceFunction.h>

namespace Game::UI {

class ClaimAnimation : public Engine::Component {
public:
    // Scene set-up, seconds of game time.
    void SetUp(float totalDuration, float moneyAppearDuration, float intermediateDuration,
               float moneyDisappearDuration) {
        _totalDuration = totalDuration;
        _moneyAppearDuration = moneyAppearDuration;
        _intermediateDuration = intermediateDuration;
        _moneyDisappearDuration = moneyDisappearDuration;
    }
    void Play(Engine::Action callback);

private:
    float _totalDuration = 2.f;
    float _moneyAppearDuration = 0.5f;
    float _intermediateDuration = 0.8f;
    float _moneyDisappearDuration = 0.5f;
    Engine::Action _callback; // of the running play
};

} // namespace Game::UI
