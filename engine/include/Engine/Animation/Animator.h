#pragma once
// Animator: plays an AnimatorController on its object and its named children.
//
// While enabled (and its object active) it advances by the frame's scaled delta
// time in FramePhase::Animation: after Update, the tasks and the normal tweens,
// before LateUpdate. A disabled animator holds its pose and its state; Update(dt)
// advances it by hand all the same (how the game takes a state's first pose
// without letting it play on). Re-enabling goes on from where it was.
//
// One Update: enter the entry state if none has played yet; take the first
// transition whose conditions hold, if any (a new state starts at its first pose
// in this update), otherwise advance the current state by dt; apply the pose;
// call the handlers of events passed (GameObject::SendMessage, so only active,
// enabled components receive them); then the state behaviours' callbacks.
//
// Parameters are set by name or by id (StringToHash of the name, worked out
// once, as the game does for its parameters).

#include <Engine/Animation/AnimatorController.h>
#include <Engine/Core/Component.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;

class Animator final : public Component {
public:
    // Stable id of a parameter or state name.
    static int StringToHash(std::string_view name);

    // Resets parameters to their defaults and the state to "none yet"; makes this
    // animator's behaviour instances. Not from inside this animator's own update.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    bool IsTriggerSet(int id) const;

    // Multiplies every state's speed, 0 and up. Default 1.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.f ? 0.f : speed; }

    // Advances by `deltaTime` seconds now, enabled or not.
    void Update(float deltaTime);
    // Enters `state` at the next update, at `normalizedTime` of it, without a transition.
    void Play(std::string_view state, float normalizedTime = 0.f);

    // The state playing; empty name before the first update.
    AnimatorStateInfo GetCurrentStateInfo() const;

    template <class T> T* GetBehaviour() const {
        for (const auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.instance.get()))
                return t;
        return nullptr;
    }

protected:
    using Component::Update;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Behaviour {
        int state; // -1: every state
        std::unique_ptr<StateMachineBehaviour> instance;
    };

    int ParameterIndex(int id, AnimatorParameterType type) const;
    int FindTransition() const;
    void Enter(int state, float time);
    void ExitCurrent();
    void ApplyPose();
    // Events of the current state's clip with times in (from, to], or [from, to] when `inclusive`.
    void FireEvents(float from, float to, bool inclusive);
    void StateCallbacks(bool entered);
    float StateLength(int state) const;
    AnimatorStateInfo InfoOf(int state, float time) const;
    void Bind(int state);

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<int> _values; // per parameter: the integer, or 1 for a set trigger
    std::vector<Behaviour> _behaviours;
    std::vector<std::vector<Ref<Transform>>> _bindings; // per state, per track of its clip
    std::vector<std::vector<bool>> _missing;            // per state, per track: its path was not found
    std::vector<std::string> _warnedEvents;             // event names already warned about
    mutable std::vector<int> _warnedParameters;         // parameter ids already warned about
    int _state = -1;
    float _time = 0.f;      // seconds into the current state
    int _pendingState = -1; // from Play
    float _pendingTime = 0.f;
    unsigned _serial = 0; // moves on with every state entered
    float _speed = 1.f;
    bool _updating = false;
};

} // namespace Engine
