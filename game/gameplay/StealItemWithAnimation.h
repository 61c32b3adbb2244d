#pragma once
// A stealable item taken through a scripted sequence instead of a grab. When
// its timer completes the steal behaviour hands it the player's hand rig: the
// item shows its close-up (if it has one), moves the player's hand onto its
// animated hand, and plays its phases in order, keeping the hand glued to the
// animated one. A hold or pick phase plays its animation through; a tap phase
// shows the tap prompt and waits for touches: each of the first `tapCount`
// touches plays one tap animation (touches during it do not count), one more
// ends the phase. A pick rips the item off as it begins. At the end the item
// rests where the animation left its model and Ended is raised; the steal
// behaviour carries it into the bag.
//
// When things run: the sequence is a task on the item, stepped in the task
// phase; touch waits end in the frame the touch arrives (touch events are
// raised in Update, before the task phase). The animator is disabled except
// while a phase plays.

#include "foundation/ZephEvent.h"
#include "gameplay/StealAnimState.h"
#include "gameplay/StealItem.h"

#include <Engine/Core/Task.h>
#include <array>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class VirtualCamera;
} // namespace Engine
namespace TouchSystem {
class TouchInteractor;
}

namespace Game::Components {

class CameraController;
class StealItemAnimatorBehaviour;

class StealItemWithAnimation : public StealItem {
public:
    struct SequenceData {
        Engine::Animator* animator = nullptr; // triggers "hold", "tap", "pick"; its controller carries
                                              // a StealItemAnimatorBehaviour
        HandRig* animatedHand = nullptr;
        std::vector<StealAnimState> states;    // the phases, in order; at least one
        int tapCount = 3;                      // tap animations per tap phase
        Engine::VirtualCamera* vcam = nullptr; // optional close-up
    };
    // Scene set-up, after StealItem::SetUp and once the animator has its
    // controller. Checks the sequence (CheckSequence): a sequence that could not
    // end is logged as an error naming the item, which is then grabbed like a
    // plain item (IsScripted false), so no level can hang on it.
    void SetUpSequence(const SequenceData& data);
    // The sequence passed its check: the steal behaviour plays it instead of a grab.
    bool IsScripted() const { return _scripted; }

    // Whether the sequence can end: at least one phase, an animated hand, and for
    // every phase a trigger that leads to a non-looping state that plays forward.
    // Empty when it can; otherwise what is wrong, naming the item.
    std::string CheckSequence() const;

    void Initialize(bool active, Engine::Camera* camera) override;
    void InitializeForThrow() override;
    // The steal behaviour starts the sequence with the player's hand.
    void PlayAnimation(HandRig& hand);
    bool HasState(StealAnimState state) const;

    Helpers::Utils::ZephEvents::ZephEvent<> Ended;

    // Read-only views for the bot, tests and tools.
    bool IsPlaying() const { return _playing; }
    int CurrentStateIndex() const { return _currentStateIndex; }
    const std::vector<StealAnimState>& States() const { return _states; }
    int TapCount() const { return _tapCount; }
    // A tap phase waits for the touch that plays the next tap (or ends the phase).
    bool WaitingForTap() const { return _waitingForTap; }
    // Tap animations played in the current tap phase.
    int TapsPlayed() const { return _tapsPlayed; }
    Engine::Animator* Animator() const { return _animator.Get(); }
    HandRig* AnimatedHand() const { return _animatedHand.Get(); }
    Engine::VirtualCamera* CloseUpCamera() const { return _vcam.Get(); }

protected:
    void Awake() override;

private:
    Engine::Task AnimationRoutine();
    Engine::Task InitializeState();
    Engine::Task HandleTapState();
    Engine::Task SyncHandsWaitingFor(Helpers::Utils::ZephEvents::ZephEvent<>& e);
    void Finish();
    void FireState(StealAnimState state, bool enable);
    void CacheBehaviour();

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<HandRig> _animatedHand;
    std::vector<StealAnimState> _states;
    int _tapCount = 3;
    Engine::Ref<Engine::VirtualCamera> _vcam;
    int _currentStateIndex = 0;
    Engine::Ref<HandRig> _targetHand;
    StealItemAnimatorBehaviour* _behaviour = nullptr; // owned by _animator
    Engine::Ref<TouchSystem::TouchInteractor> _touchInteractor;
    Engine::Ref<CameraController> _cameraController;
    bool _scripted = false;
    bool _playing = false;
    bool _waitingForTap = false;
    int _tapsPlayed = 0;
};

} // namespace Game::Components
