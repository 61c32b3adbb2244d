/*
 * Turns the current phase of a scripted steal into finger down or up, one answer per frame;
 * outside Hold and Tap phases the answer is up.
 */
#include "BotSteals.h"

#include "gameplay/StealBehaviour.h"
#include "gameplay/StealItemWithAnimation.h"

namespace HallPass {

using Game::Components::StealAnimState;

bool ScriptedStealTouches::FingerDown(const Game::Components::StealBehaviour& steal) {
    const auto* sa = dynamic_cast<const Game::Components::StealItemWithAnimation*>(steal.CurrentItem());
    bool down = false;
    if (sa && sa->IsPlaying()) {
        const int i = sa->CurrentStateIndex();
        const auto& states = sa->States();
        const bool inPhase = i >= 0 && i < static_cast<int>(states.size());
        if (inPhase && states[static_cast<std::size_t>(i)] == StealAnimState::Hold)
            down = true;
        else if (inPhase && states[static_cast<std::size_t>(i)] == StealAnimState::Tap)
            down = sa->WaitingForTap() && !_downLast; // a new touch, or lift to make the next one new
    }
    // A hold that leads straight into a tap leaves this true, so the finger lifts for one frame
    // first.
    _downLast = down;
    return down;
}

} // namespace HallPass
