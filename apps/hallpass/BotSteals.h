#pragma once
// The bot's part in scripted steals: what its finger does while one plays.
// It holds the finger down through hold phases (as a player holds on), taps
// through tap phases (a touch whenever the sequence waits for one, lifted in
// the next frame so that the next touch begins anew), and keeps the finger up
// otherwise, so that play resumes with a fresh touch when the steal is over.

namespace Game::Components {
class StealBehaviour;
}

namespace HallPass {

class ScriptedStealTouches {
public:
    // Whether the finger should be down in this frame; called once per frame during a steal.
    bool FingerDown(const Game::Components::StealBehaviour& steal);

private:
    bool _downLast = false;
};

} // namespace HallPass
