#pragma once
// AnimatorController: the state machine an Animator plays, shared between animators.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("steal").AddInteger("item_type");
//   c->AddState("idle", idleClip).AddState("globe", globeClip);
//   c->AddAnyStateTransition("globe").When("steal").WhenInt("item_type", ConditionMode::Equals, 3);
//   c->AddBehaviour<MyBehaviour>();   // on every state
//
// The first state added is the entry (default) state unless SetDefaultState says
// otherwise. State changes are immediate, without crossfades: the new state's
// first pose is taken in the update that enters it. Transitions are checked once
// per update: transitions from any state first, then those of the current state,
// each list in the order added; the first whose conditions hold is taken, and
// the triggers it tests are consumed. A trigger no transition uses stays set.
// Build a controller completely before handing it to an animator. Mistakes in
// building (unknown names, duplicates) throw std::invalid_argument.

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/StateMachineBehaviour.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

enum class AnimatorParameterType : std::uint8_t { Trigger, Int };
enum class ConditionMode : std::uint8_t { Trigger, Equals, NotEqual, Greater, Less };

class AnimatorController {
public:
    struct Parameter {
        std::string name;
        int nameHash = 0;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        int defaultValue = 0;
    };
    struct State {
        std::string name;
        int nameHash = 0;
        std::shared_ptr<const AnimationClip> clip; // may be empty: a state that holds no pose
        float speed = 1.f;
    };
    struct Condition {
        ConditionMode mode = ConditionMode::Trigger;
        int parameter = 0; // index into Parameters()
        int threshold = 0;
    };
    struct Transition {
        int from = -1; // state index; -1: from any state
        int to = 0;
        std::vector<Condition> conditions;
        float exitTime = -1.f;           // normalised time of `from` it waits for; below 0: none
        bool canTransitionToSelf = true; // any-state transitions: may restart the current state
    };
    struct BehaviourSlot {
        int state = -1; // -1: every state
        std::function<std::unique_ptr<StateMachineBehaviour>()> make;
    };

    class TransitionBuilder {
    public:
        // Fires when the trigger is set (and consumes it).
        TransitionBuilder& When(std::string_view trigger);
        TransitionBuilder& WhenInt(std::string_view parameter, ConditionMode mode, int value);
        // Waits until the source state's normalised time reaches `normalizedTime`.
        TransitionBuilder& AfterExitTime(float normalizedTime);
        TransitionBuilder& CanTransitionToSelf(bool can);

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& controller, std::size_t index)
            : _controller(controller), _index(index) {}
        Transition& Get() const { return _controller._transitions[_index]; }
        AnimatorController& _controller;
        std::size_t _index;
    };

    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddInteger(std::string name, int defaultValue = 0);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                 float speed = 1.f);
    AnimatorController& SetDefaultState(std::string_view name);
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);
    // A behaviour on one state, or on every state when `state` is empty.
    template <class T> AnimatorController& AddBehaviour(std::string_view state = {}) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>,
                      "behaviours derive from StateMachineBehaviour");
        _behaviours.push_back(
            {state.empty() ? -1 : RequireState(state), [] { return std::make_unique<T>(); }});
        return *this;
    }

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    const std::vector<BehaviourSlot>& Behaviours() const { return _behaviours; }
    int DefaultState() const { return _defaultState; }
    // Index of the state or parameter with this name or name hash, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(int nameHash) const;

private:
    int RequireState(std::string_view name) const;
    int RequireParameter(std::string_view name, AnimatorParameterType type) const;
    void AddParameter(std::string name, AnimatorParameterType type, int defaultValue);

    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<BehaviourSlot> _behaviours;
    int _defaultState = 0;
};

} // namespace Engine
