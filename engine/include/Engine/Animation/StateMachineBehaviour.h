#pragma once
// StateMachineBehaviour: code attached to the states of an animator controller.
// Each Animator makes its own instance of every behaviour of its controller
// (Animator::GetBehaviour<T>() finds it). Callbacks run inside Animator::Update,
// after the state's pose has been applied and its events fired:
//   OnStateEnter   in the update that enters the state (its first pose)
//   OnStateUpdate  in every later update while the state plays
//   OnStateExit    in the update that leaves it, before the next state's enter

#include <string_view>

namespace Engine {

class Animator;

struct AnimatorStateInfo {
    int nameHash = 0; // Animator::StringToHash of the state's name
    std::string_view name;
    // Time in the state over its length: 0 at entry, 1 at the end of the first
    // play, and growing on (2.5 is half-way through a loop's third play).
    float normalizedTime = 0.f;
    float length = 0.f; // seconds of one play
    float speed = 1.f;  // the state's speed times the animator's
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

} // namespace Engine
