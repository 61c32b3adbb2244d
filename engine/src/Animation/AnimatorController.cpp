/*
 * Builds the state machine that animators read: parameters, states and the transitions between
 * them. Names are resolved to indices as things are added, so states and parameters must exist
 * before a transition or default that mentions them. The Add calls can be chained, and those for
 * transitions return a builder that adds conditions to the entry just stored. A wrong name throws
 * std::invalid_argument before its entry is stored.
 */
#include <Engine/Animation/Animator.h>
#include <Engine/Animation/AnimatorController.h>
#include <stdexcept>

namespace Engine {

namespace {
const char* TypeWord(AnimatorParameterType type) {
    return type == AnimatorParameterType::Trigger ? "trigger" : "integer";
}
} // namespace

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, int defaultValue) {
    // Animators look parameters up by hash alone, so two names with the same hash count as a clash
    // here.
    const int hash = Animator::StringToHash(name);
    if (name.empty() || FindParameter(hash) >= 0)
        throw std::invalid_argument("AnimatorController: the parameter name \"" + name +
                                    "\" is empty or already taken; give each parameter a name of its own");
    _parameters.push_back({std::move(name), hash, type, defaultValue});
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
    return *this;
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
    AddParameter(std::move(name), AnimatorParameterType::Int, defaultValue);
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
    if (name.empty() || FindState(name) >= 0)
        throw std::invalid_argument("AnimatorController: the state name \"" + name +
                                    "\" is empty or already taken; give each state a name of its own");
    // Taken before the name is moved from in the next statement.
    const int hash = Animator::StringToHash(name);
    // A negative speed becomes 0, which holds the state at the time it was entered with.
    _states.push_back({std::move(name), hash, std::move(clip), speed < 0.f ? 0.f : speed});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    _defaultState = RequireState(name);
    return *this;
}

// The order of these calls matters, as an animator takes the first transition that holds. The
// builder gets an index and not a reference, because _transitions may move its elements as it
// grows.
AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from,
                                                                        std::string_view to) {
    Transition t;
    t.from = RequireState(from);
    t.to = RequireState(to);
    _transitions.push_back(std::move(t));
    return TransitionBuilder(*this, _transitions.size() - 1);
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(std::string_view to) {
    Transition t;
    // No source state is set; FindTransition reads a negative from as any state.
    t.to = RequireState(to);
    _transitions.push_back(std::move(t));
    return TransitionBuilder(*this, _transitions.size() - 1);
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Ignores the parameter's type, so callers that need a certain type check it themselves.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].nameHash == nameHash)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::RequireState(std::string_view name) const {
    const int index = FindState(name);
    if (index < 0)
        throw std::invalid_argument("AnimatorController: no state is named \"" + std::string(name) +
                                    "\"; add it with AddState first");
    return index;
}

// A parameter of the other type is treated as missing: asking for an integer under a trigger's
// name throws.
int AnimatorController::RequireParameter(std::string_view name, AnimatorParameterType type) const {
    const int index = FindParameter(Animator::StringToHash(name));
    if (index < 0 || _parameters[static_cast<std::size_t>(index)].type != type)
        throw std::invalid_argument("AnimatorController: no " + std::string(TypeWord(type)) +
                                    " parameter is named \"" + std::string(name) + "\"; add it with " +
                                    (type == AnimatorParameterType::Trigger ? "AddTrigger" : "AddInteger") +
                                    " first");
    return index;
}

// Repeated calls add conditions that must all hold. The 0 only fills the threshold, which is not
// read for triggers.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(std::string_view trigger) {
    Get().conditions.push_back(
        {ConditionMode::Trigger, _controller.RequireParameter(trigger, AnimatorParameterType::Trigger), 0});
    return *this;
}

AnimatorController::TransitionBuilder&
AnimatorController::TransitionBuilder::WhenInt(std::string_view parameter, ConditionMode mode, int value) {
    // In Trigger mode the integer would be tested for non-zero and reset to 0 when the transition
    // is taken.
    if (mode == ConditionMode::Trigger)
        throw std::invalid_argument("AnimatorController: WhenInt takes a comparison; use When for triggers");
    Get().conditions.push_back(
        {mode, _controller.RequireParameter(parameter, AnimatorParameterType::Int), value});
    return *this;
}

AnimatorController::TransitionBuilder&
AnimatorController::TransitionBuilder::AfterExitTime(float normalizedTime) {
    // Below zero would mean no exit time at all, so it becomes 0, which holds from the start; 1
    // waits for one full play.
    Get().exitTime = normalizedTime < 0.f ? 0.f : normalizedTime;
    return *this;
}

// Matters only for transitions from any state; one added from a state to itself is taken
// regardless.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::CanTransitionToSelf(bool can) {
    Get().canTransitionToSelf = can;
    return *this;
}

} // namespace Engine
