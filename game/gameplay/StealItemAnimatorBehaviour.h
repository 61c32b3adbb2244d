#pragma once
// On every state of a scripted item's animator: reports, once per played
// state, the first update after a non-looping state has played through.
// Called from inside Animator::Update (the animation phase, or a manual update).

#include "foundation/ZephEvent.h"

#include <Engine/Animation/StateMachineBehaviour.h>

namespace Game::Components {

class StealItemAnimatorBehaviour final : public Engine::StateMachineBehaviour {
public:
    Helpers::Utils::ZephEvents::ZephEvent<> OnStateEnded;

    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) override { _stateEnded = false; }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& state) override {
        if (state.loop || _stateEnded || state.normalizedTime <= 1.f)
            return;
        _stateEnded = true;
        OnStateEnded.SafeInvoke();
    }

private:
    bool _stateEnded = false;
};

} // namespace Game::Components
