// Animator: parameters, transitions, sampling of the current state's clip,
// events and state callbacks. Map:
//   parameters        SetTrigger / SetInteger / GetInteger, warnings for unknown ids
//   update            Update, FindTransition, Enter, ExitCurrent
//   pose and events   Bind, ApplyPose, FireEvents
//   callbacks         StateCallbacks, InfoOf

#include "AnimationSystem.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Transform.h>
#include <Engine/Core/World.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {
constexpr int kMaxLoopsPerUpdate = 64; // event passes of a looping clip in one update, at most
} // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits: stable across runs and builds.
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended before the xor, so
    // the hash does not depend on whether char is signed.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Ids may come out negative, so a negative id is an ordinary one and not an error mark.
    return static_cast<int>(h);
}

// Controller and parameters ---------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (_updating) {
        // Its behaviours may be running: replacing them now would pull them from under themselves.
        Log::Error("Animator.SetController on \"" + GetGameObject().Name() +
                       "\" from inside its own update (an event or a state callback); ignored",
                   &GetGameObject());
        return;
    }
    // The exit callbacks need the old controller, state and time, so this has to run before any of
    // them is replaced.
    ExitCurrent();
    _controller = std::move(controller);
    _values.clear();
    _behaviours.clear();
    _bindings.clear();
    _missing.clear();
    // -1 means no state has been entered; Update then enters the controller's default state,
    // unless a Play is pending.
    _state = -1;
    _pendingState = -1;
    _time = 0.f;
    ++_serial;
    if (!_controller)
        return;
    // One value per parameter in the controller's order, so an index from FindParameter fits both
    // lists. Triggers start cleared, whatever default is stored for them.
    for (const auto& p : _controller->Parameters())
        _values.push_back(p.type == AnimatorParameterType::Int ? p.defaultValue : 0);
    for (const auto& slot : _controller->Behaviours())
        _behaviours.push_back({slot.state, slot.make()});
    _bindings.resize(_controller->States().size());
    _missing.resize(_controller->States().size());
    // Room for every state's tracks now: entering a state later allocates nothing
    // (the targets are still looked up on entry, once the tree is complete).
    for (std::size_t s = 0; s < _controller->States().size(); ++s)
        if (const auto& clip = _controller->States()[s].clip) {
            _bindings[s].resize(clip->Tracks().size());
            _missing[s].resize(clip->Tracks().size(), false);
        }
}

// Returns the index into both Parameters() and _values, or -1 with no controller, an unknown id or
// a parameter of the other type; callers then do nothing or return a default. Each id is warned
// about once, and SetController does not clear that list.
int Animator::ParameterIndex(int id, AnimatorParameterType type) const {
    const int index = _controller ? _controller->FindParameter(id) : -1;
    if (index >= 0 && _controller->Parameters()[static_cast<std::size_t>(index)].type == type)
        return index;
    if (std::find(_warnedParameters.begin(), _warnedParameters.end(), id) == _warnedParameters.end()) {
        _warnedParameters.push_back(id);
        Log::Warning("Animator on \"" + GetGameObject().Name() + "\": its controller has no " +
                         (type == AnimatorParameterType::Trigger ? "trigger" : "integer") +
                         " parameter with id " + std::to_string(id) + "; add it to the controller",
                     &GetGameObject());
    }
    return -1;
}

// The trigger stays set across updates until a transition that tests it is taken, ResetTrigger
// clears it or the controller is replaced.
void Animator::SetTrigger(int id) {
    if (const int i = ParameterIndex(id, AnimatorParameterType::Trigger); i >= 0)
        _values[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(int id) {
    if (const int i = ParameterIndex(id, AnimatorParameterType::Trigger); i >= 0)
        _values[static_cast<std::size_t>(i)] = 0;
}

bool Animator::IsTriggerSet(int id) const {
    const int i = ParameterIndex(id, AnimatorParameterType::Trigger);
    return i >= 0 && _values[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetInteger(int id, int value) {
    if (const int i = ParameterIndex(id, AnimatorParameterType::Int); i >= 0)
        _values[static_cast<std::size_t>(i)] = value;
}

int Animator::GetInteger(int id) const {
    const int i = ParameterIndex(id, AnimatorParameterType::Int);
    return i >= 0 ? _values[static_cast<std::size_t>(i)] : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = _controller ? _controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator.Play on \"" + GetGameObject().Name() + "\": no state is named \"" +
                         std::string(state) + "\"",
                     &GetGameObject());
        return;
    }
    // Only records the request; Update makes the switch and takes it ahead of any transition.
    // Another Play before then replaces this one.
    _pendingState = index;
    // The start is given as a fraction of the state's length and kept in seconds: 0.5 in a 2 s
    // clip gives 1 s. Values above 1 are kept, so a looping clip can start in a later loop.
    _pendingTime = std::max(normalizedTime, 0.f) * StateLength(index);
}

// Update --------------------------------------------------------------------------

void Animator::OnEnable() {
    GetWorld().Extension<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = GetWorld().FindExtension<AnimationSystem>())
        system->Remove(*this);
}

// The result is above zero in both cases, which the divisions in InfoOf and FindTransition rely
// on. It also gives exit times a meaning in a state without a clip.
float Animator::StateLength(int state) const {
    const auto& clip = _controller->States()[static_cast<std::size_t>(state)].clip;
    // A state with no clip, or a clip of a single pose, plays for one second.
    return clip && clip->Length() > 0.f ? clip->Length() : 1.f;
}

AnimatorStateInfo Animator::InfoOf(int state, float time) const {
    AnimatorStateInfo info;
    if (!_controller || state < 0)
        return info;
    const auto& s = _controller->States()[static_cast<std::size_t>(state)];
    info.nameHash = s.nameHash;
    info.name = s.name;
    info.length = StateLength(state);
    // Not wrapped at 1: 3 s into a looping 2 s clip gives 1.5, one whole loop and a half.
    info.normalizedTime = time / info.length;
    info.speed = s.speed * _speed;
    info.loop = s.clip && s.clip->IsLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    return InfoOf(_state, _time);
}

// Returns the index of the first transition that holds, or -1. Transitions from any state are
// searched first, so they win over the current state's own, whatever order they were added in.
// Nothing is changed here; Update clears the triggers of the transition it takes.
int Animator::FindTransition() const {
    const auto& transitions = _controller->Transitions();
    const float normalized = _state >= 0 ? _time / StateLength(_state) : 0.f;
    auto holds = [&](const AnimatorController::Transition& t) {
        // A negative exit time means there is none. With 0.75 in a 2 s clip the transition can
        // hold from 1.5 s on, and in later loops too, as the time is not wrapped.
        if (t.exitTime >= 0.f && normalized < t.exitTime)
            return false;
        // Every condition has to hold; with an empty list the exit time alone decides.
        for (const auto& c : t.conditions) {
            const int v = _values[static_cast<std::size_t>(c.parameter)];
            switch (c.mode) {
            case ConditionMode::Trigger:
                if (v == 0)
                    return false;
                break;
            case ConditionMode::Equals:
                if (v != c.threshold)
                    return false;
                break;
            case ConditionMode::NotEqual:
                if (v == c.threshold)
                    return false;
                break;
            case ConditionMode::Greater:
                if (v <= c.threshold)
                    return false;
                break;
            case ConditionMode::Less:
                if (v >= c.threshold)
                    return false;
                break;
            }
        }
        return true;
    };
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        // Without the self check, a transition whose condition stays true, such as an integer
        // comparison, would restart its own target state on every update.
        if (t.from < 0 && (t.canTransitionToSelf || t.to != _state) && holds(t))
            return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        if (t.from >= 0 && t.from == _state && holds(t))
            return static_cast<int>(i);
    }
    return -1;
}

// Tells the behaviours of the current state, and those with a negative state, which belong to all
// states, that it ends. _state and _time are left as they are; the caller moves on with Enter or a
// reset.
void Animator::ExitCurrent() {
    if (_state < 0)
        return;
    // Taken once before the callbacks, so all behaviours see the same state and time.
    const AnimatorStateInfo info = InfoOf(_state, _time);
    const unsigned serial = _serial;
    for (auto& b : _behaviours) {
        if (b.state < 0 || b.state == _state)
            b.instance->OnStateExit(*this, info);
        // A changed serial means a callback led to Enter or SetController. The latter rebuilds
        // _behaviours, so the loop must not go on over it.
        if (serial != _serial)
            return;
    }
}

// Makes a state current without calling behaviours; the caller runs ExitCurrent first if a state
// is to be left. The new serial lets loops that call out to handlers notice that the state they
// began with was replaced.
void Animator::Enter(int state, float time) {
    _state = state;
    _time = time;
    ++_serial;
    Bind(state);
}

// Takes a pending Play, or else enters the default state if there is none and follows at most one
// transition. Then come the pose, the events and the state callbacks, so handlers see the
// transforms already posed. A state entered in this update is shown at its start time and first
// advances in the next one.
void Animator::Update(float deltaTime) {
    if (!_controller || _controller->States().empty())
        return;
    if (_updating) {
        Log::Warning("Animator.Update on \"" + GetGameObject().Name() +
                         "\" from inside its own update (an event or a state callback); ignored",
                     &GetGameObject());
        return;
    }
    _updating = true;
    // Clears the flag on every way out, an exception from a handler included. Left set, it would
    // make later updates and SetController be refused.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_updating};

    bool entered = false;
    if (_pendingState >= 0) {
        ExitCurrent();
        // The pending fields are read after the exit callbacks, so a Play made in one of them
        // redirects this very switch.
        Enter(_pendingState, _pendingTime);
        _pendingState = -1;
        entered = true;
    } else {
        if (_state < 0) {
            Enter(_controller->DefaultState(), 0.f);
            entered = true;
        }
        if (const int t = FindTransition(); t >= 0) {
            // This reference is used again after the exit callbacks; it holds because
            // SetController is refused during an update.
            const auto& transition = _controller->Transitions()[static_cast<std::size_t>(t)];
            // Only the triggers of the transition taken are used up; others stay set for a later
            // update. Clearing them before ExitCurrent keeps a trigger that an exit callback sets
            // again.
            for (const auto& c : transition.conditions)
                if (c.mode == ConditionMode::Trigger)
                    _values[static_cast<std::size_t>(c.parameter)] = 0;
            // A default state entered just above has not had its OnStateEnter yet, so it gets no
            // OnStateExit either.
            if (!entered)
                ExitCurrent();
            Enter(transition.to, 0.f);
            entered = true;
        }
    }

    const unsigned serial = _serial;
    if (entered) {
        ApplyPose();
        // With both ends equal and the start included, only events exactly at the entry time are
        // sent, such as one at 0.
        FireEvents(_time, _time, true);
    } else {
        const float before = _time;
        // A negative, infinite or NaN step counts as 0; _time is a running sum and would carry the
        // bad value on.
        const float dt = std::isfinite(deltaTime) && deltaTime > 0.f ? deltaTime : 0.f;
        // _time keeps growing over the loops of a clip: FireEvents needs the full value to count
        // them, and ApplyPose wraps it for sampling.
        _time += dt * _controller->States()[static_cast<std::size_t>(_state)].speed * _speed;
        ApplyPose();
        FireEvents(before, _time, false);
    }
    if (serial == _serial)
        StateCallbacks(entered);
}

// In the update that enters a state its behaviours get OnStateEnter in place of OnStateUpdate.
// Behaviours with a negative state are called for every state.
void Animator::StateCallbacks(bool entered) {
    const AnimatorStateInfo info = InfoOf(_state, _time);
    const unsigned serial = _serial;
    for (auto& b : _behaviours) {
        if (b.state >= 0 && b.state != _state)
            continue;
        if (entered)
            b.instance->OnStateEnter(*this, info);
        else
            b.instance->OnStateUpdate(*this, info);
        if (serial != _serial)
            return; // a callback changed the state (Play): the rest waits for the next update
    }
}

// Pose and events -----------------------------------------------------------------

void Animator::Bind(int state) {
    const auto& clip = _controller->States()[static_cast<std::size_t>(state)].clip;
    if (!clip)
        return;
    auto& bindings = _bindings[static_cast<std::size_t>(state)];
    auto& missing = _missing[static_cast<std::size_t>(state)];
    const auto& tracks = clip->Tracks();
    bindings.resize(tracks.size());
    missing.resize(tracks.size(), false);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (bindings[i])
            continue;
        Transform* target = GetTransform().Find(tracks[i].path);
        bindings[i] = target;
        if (!target && !missing[i]) {
            missing[i] = true;
            Log::Warning("Animator on \"" + GetGameObject().Name() + "\": the clip \"" + clip->Name() +
                             "\" animates \"" + tracks[i].path +
                             "\", which is not a child path of it; that track stays still",
                         &GetGameObject());
        }
    }
}

void Animator::ApplyPose() {
    const auto& clip = _controller->States()[static_cast<std::size_t>(_state)].clip;
    if (!clip)
        return;
    const float length = clip->Length();
    float t = _time;
    // Maps the running time to clip time: at 5 s, a looping 2 s clip is sampled at 1 s, while one
    // that does not loop holds its pose at 2 s. The length test comes first so fmod is not given a
    // zero.
    if (length <= 0.f)
        t = 0.f;
    else if (clip->IsLooping())
        t = std::fmod(_time, length);
    else
        t = std::min(_time, length);
    const auto& tracks = clip->Tracks();
    const auto& bindings = _bindings[static_cast<std::size_t>(_state)];
    for (std::size_t i = 0; i < tracks.size() && i < bindings.size(); ++i) {
        Transform* target = bindings[i].Get();
        if (!target)
            continue;
        const auto& track = tracks[i];
        // A part without keys is left alone, so a clip that only rotates does not overwrite
        // position or scale set elsewhere.
        if (!track.position.empty())
            target->SetLocalPosition(AnimationClip::Sample(track.position, t));
        if (!track.rotation.empty())
            target->SetLocalRotation(AnimationClip::Sample(track.rotation, t));
        if (!track.scale.empty())
            target->SetLocalScale(AnimationClip::Sample(track.scale, t));
    }
}

// Sends the events after from and up to to, with from itself included only on entry. Leaving the
// start out otherwise keeps an event on the border of two updates from being sent by both.
void Animator::FireEvents(float from, float to, bool inclusive) {
    const auto& clip = _controller->States()[static_cast<std::size_t>(_state)].clip;
    if (!clip || clip->Events().empty())
        return;
    const unsigned serial = _serial;
    const float length = clip->Length();
    const bool loops = clip->IsLooping() && length > 0.f;
    // The loops the span touches. In a 2 s clip, 3.5 to 4.5 covers loops 1 and 2; an event at 0.2
    // falls at 2.2 and 4.2, and only the second is inside. The cap bounds the work after a huge
    // step, and events beyond it are dropped.
    const int first = loops ? static_cast<int>(std::floor(from / length)) : 0;
    const int last =
        loops ? std::min(static_cast<int>(std::floor(to / length)), first + kMaxLoopsPerUpdate) : 0;
    GameObject& object = GetGameObject();
    for (int loop = first; loop <= last; ++loop) {
        for (const AnimationEvent& e : clip->Events()) {
            // Past the end of the clip, such an event would otherwise fall into the next loop, or
            // fire after a clip that does not loop has ended.
            if (e.time > length)
                continue;
            const float at = static_cast<float>(loop) * length + e.time;
            if ((inclusive ? at < from : at <= from) || at > to)
                continue;
            // The message goes out first, and the list is searched only if nothing took it. One
            // warning is given per function name, whichever clip it came from.
            if (!object.SendMessage(e.functionName, e.Argument()) &&
                std::find(_warnedEvents.begin(), _warnedEvents.end(), e.functionName) ==
                    _warnedEvents.end()) {
                _warnedEvents.push_back(e.functionName);
                Log::Warning("Animation event \"" + e.functionName + "\" of clip \"" + clip->Name() +
                                 "\" found no receiver on \"" + object.Name() +
                                 "\"; add an enabled component that handles it in ReceiveMessage",
                             &object);
            }
            if (serial != _serial || object.IsDestroyQueued())
                return; // a handler changed the state or removed the object: stop here
        }
    }
}

} // namespace Engine
