/*
 * Steps a stealable item through a list of hold, tap and pick phases as a coroutine, after
 * SetUpSequence has checked that the phases can end. PlayAnimation starts AnimationRoutine, which
 * poses the first phase, brings the player's hand over and then fires one animator trigger per
 * phase, or one per tap in a tap phase. SyncHandsWaitingFor keeps the hands together until the
 * cached behaviour raises OnStateEnded. Finish settles the transforms and raises Ended. The phase
 * index goes back to zero only in Initialize, so a replay needs that call first.
 */
#include "gameplay/StealItemWithAnimation.h"

#include "foundation/EnumNames.h"
#include "foundation/LogManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/HandRig.h"
#include "gameplay/StealItemAnimatorBehaviour.h"
#include "gameplay/TouchInteractor.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <memory>

namespace Game::Components {

namespace {

// The order must match the numeric values of StealAnimState, because TriggerOf and StateKeys are
// indexed by the enum cast to an integer.
constexpr std::string_view TriggerNames[] = {"hold", "tap", "pick"};

std::string_view TriggerOf(StealAnimState s) {
    return TriggerNames[static_cast<std::size_t>(s)];
}

// Animator ids of the triggers, indexed by StealAnimState.
const std::array<int, 3> StateKeys{Engine::Animator::StringToHash(TriggerNames[0]),
                                   Engine::Animator::StringToHash(TriggerNames[1]),
                                   Engine::Animator::StringToHash(TriggerNames[2])};

template <class T> T* SceneService(const Engine::Component& c) {
    Engine::Scene* scene = c.GetGameObject().GetScene();
    return scene ? scene->GetContainer().TryResolve<T>() : nullptr;
}

} // namespace

void StealItemWithAnimation::SetUpSequence(const SequenceData& d) {
    _animator = d.animator;
    _animatedHand = d.animatedHand;
    _states = d.states;
    _tapCount = d.tapCount;
    _vcam = d.vcam;
    // Has to come before CheckSequence, which rejects the sequence when _behaviour is null.
    CacheBehaviour();
    if (Engine::VirtualCamera* vcam = _vcam.Get())
        vcam->GetGameObject().SetActive(false);
    const std::string fault = CheckSequence();
    _scripted = fault.empty();
    if (!_scripted)
        LogSystem::LogManager::LogError(this, fault + "; it is grabbed like a plain item instead");
}

void StealItemWithAnimation::Awake() {
    StealItem::Awake();
    CacheBehaviour();
    if (Engine::VirtualCamera* vcam = _vcam.Get())
        vcam->GetGameObject().SetActive(false);
}

void StealItemWithAnimation::CacheBehaviour() {
    Engine::Animator* animator = _animator.Get();
    _behaviour = animator ? animator->GetBehaviour<StealItemAnimatorBehaviour>() : nullptr;
}

std::string StealItemWithAnimation::CheckSequence() const {
    const std::string name =
        "Scripted item \"" + GetGameObject().Name() + "\" (" + Helpers::Utils::EnumToString(Type) + ")";
    if (_states.empty())
        return name + " has no phases";
    const Engine::Animator* animator = _animator.Get();
    const Engine::AnimatorController* controller = animator ? animator->Controller() : nullptr;
    if (!controller)
        return name + " has no animator controller";
    if (!_behaviour)
        return name + "'s animator has no StealItemAnimatorBehaviour: no phase would report its end";
    if (!_animatedHand)
        return name + " has no animated hand";
    if (_tapCount < 0)
        return name + " has a negative tap count";
    for (StealAnimState phase : _states) {
        const std::string_view trigger = TriggerOf(phase);
        const int parameter = controller->FindParameter(Engine::Animator::StringToHash(trigger));
        int target = -1;
        for (const auto& t : controller->Transitions()) {
            // Only transitions from any state (negative from) without an exit time count, since a
            // phase must be able to start from whatever state the previous one left.
            if (t.from >= 0 || t.exitTime >= 0.f)
                continue;
            // The parameter >= 0 test keeps a trigger that the controller doesn't have from
            // matching a condition.
            for (const auto& c : t.conditions)
                if (c.mode == Engine::ConditionMode::Trigger && c.parameter == parameter && parameter >= 0)
                    target = t.to;
            // The first matching transition in list order decides which state is checked below.
            if (target >= 0)
                break;
        }
        if (target < 0)
            return name + ": no transition from any state is fired by \"" + std::string(trigger) + "\"";
        const auto& state = controller->States()[static_cast<std::size_t>(target)];
        // StealItemAnimatorBehaviour ignores looping states and otherwise reports only once
        // normalizedTime passes 1, so a looping, stopped or backward state would leave
        // SyncHandsWaitingFor waiting forever.
        if (state.clip && state.clip->IsLooping())
            return name + ": state \"" + state.name + "\" loops and would never end its phase";
        if (state.speed <= 0.f || animator->Speed() <= 0.f)
            return name + ": state \"" + state.name +
                   "\" does not play forward and would never end its phase";
    }
    return {};
}

void StealItemWithAnimation::Initialize(bool active, Engine::Camera* camera) {
    StealItem::Initialize(active, camera);
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
    _currentStateIndex = 0;
}

void StealItemWithAnimation::InitializeForThrow() {
    StealItem::InitializeForThrow();
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
}

bool StealItemWithAnimation::HasState(StealAnimState state) const {
    for (StealAnimState s : _states)
        if (s == state)
            return true;
    return false;
}

void StealItemWithAnimation::PlayAnimation(HandRig& hand) {
    _touchInteractor = SceneService<TouchSystem::TouchInteractor>(*this);
    _cameraController = SceneService<CameraController>(*this);
    // The hand and both services are stored before the task starts, because InitializeState
    // already reads them.
    _targetHand = &hand;
    StartTask(AnimationRoutine());
}

void StealItemWithAnimation::FireState(StealAnimState state, bool enable) {
    Engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    // InitializeState passes false so that the animator stays disabled and is advanced only by its
    // own manual Update; the phases pass true to let it run.
    if (enable)
        animator->SetEnabled(true);
    animator->SetTrigger(StateKeys[static_cast<std::size_t>(state)]);
}

Engine::Task StealItemWithAnimation::AnimationRoutine() {
    _playing = true;
    co_await InitializeState();
    for (; _currentStateIndex < static_cast<int>(_states.size()); ++_currentStateIndex) {
        const StealAnimState phase = _states[static_cast<std::size_t>(_currentStateIndex)];
        // Comes before the pick trigger is fired, so the remaining parts have left the item before
        // the pick animation can carry them along.
        if (phase == StealAnimState::Pick)
            RippedOff();
        if (phase == StealAnimState::Tap) {
            co_await HandleTapState();
        } else if (_behaviour) {
            FireState(phase, true);
            co_await SyncHandsWaitingFor(_behaviour->OnStateEnded);
        }
    }
    Finish();
}

Engine::Task StealItemWithAnimation::InitializeState() {
    if (_states.empty())
        co_return;
    if (Engine::Animator* animator = _animator.Get()) {
        // The disabled animator takes the first phase's first pose at once.
        FireState(_states.front(), false);
        animator->Update(Engine::Time::DeltaTime());
    }
    if (CameraController* cc = _cameraController.Get(); cc && _vcam)
        cc->Activate(_vcam.Get(), {}, Engine::BlendStyle::EaseInOut, 0.3f);
    HandRig* target = _targetHand.Get();
    HandRig* animated = _animatedHand.Get();
    // The first phase waits until this move is over; if either hand is gone, it starts without a
    // move.
    if (target && animated)
        co_await target->MoveToPosition(*animated, 3.f, true);
}

Engine::Task StealItemWithAnimation::HandleTapState() {
    CameraController* cc = _cameraController.Get();
    if (cc)
        cc->SetTapAnim(true);
    _tapsPlayed = 0;
    // The tap count is checked after the touch, not before it. With _tapCount 3, touches one to
    // three each play a tap and raise _tapsPlayed to 3; the fourth finds 3 >= 3 and leaves the
    // loop. With _tapCount 0 the first touch ends the phase.
    for (;;) {
        TouchSystem::TouchInteractor* touch = _touchInteractor.Get();
        if (touch) {
            _waitingForTap = true;
            co_await touch->OnTouchBeginEvent.WaitForCall();
            _waitingForTap = false;
        }
        // Without a touch source the taps play by themselves, so the steal still ends.
        if (_tapsPlayed >= _tapCount || !_behaviour)
            break;
        FireState(StealAnimState::Tap, true);
        co_await SyncHandsWaitingFor(_behaviour->OnStateEnded);
        ++_tapsPlayed;
    }
    // Read again from the reference, because the controller may have gone away while this task was
    // suspended.
    if ((cc = _cameraController.Get()))
        cc->SetTapAnim(false);
}

Engine::Task StealItemWithAnimation::SyncHandsWaitingFor(Helpers::Utils::ZephEvents::ZephEvent<>& e) {
    // The flag is shared with the event handler, so a handler that is still registered after this
    // coroutine's frame is destroyed writes to live memory.
    auto ended = std::make_shared<bool>(false);
    e.InvokeOnce += [ended] { *ended = true; };
    for (;;) {
        // Tested before Sync, so once the end has been reported the hand is not synced again for
        // this phase.
        if (*ended)
            co_return;
        HandRig* target = _targetHand.Get();
        HandRig* animated = _animatedHand.Get();
        if (target && animated)
            target->Sync(*animated, true);
        co_await Engine::NextFrame();
    }
}

void StealItemWithAnimation::Finish() {
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
    // The item comes to rest where the animation left its model, the model back on its origin.
    if (Engine::Transform* model = _model.Get()) {
        Engine::Transform& self = GetTransform();
        // The order matters when the model is a child of the item: moving the item drags the model
        // along, and the next call undoes that. With the item at x = 2 and the model at x = 5, the
        // item goes to 5, the model is carried to 8, and is then set back to 5, with no offset
        // left.
        self.SetPositionAndRotation(model->Position(), model->Rotation());
        model->SetPositionAndRotation(self.Position(), self.Rotation());
    }
    // The follow camera is requested only if there was a close-up to leave.
    if (CameraController* cc = _cameraController.Get(); cc && _vcam)
        cc->ActivateFollowCam(Engine::BlendStyle::EaseInOut);
    // Cleared before Ended is raised, so listeners already see IsPlaying as false.
    _playing = false;
    Ended.SafeInvoke();
}

} // namespace Game::Components
