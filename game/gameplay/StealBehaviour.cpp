/*
 * Takes one item from its place into the bag. Steal freezes the hand animator and prepares the bag
 * animation, then splits: a plain item goes through Grab and GrabReturn, chained by tween
 * completion, while a scripted one plays its own sequence and continues in AnimatedStealEnd. Both
 * ways meet in PutToBagAnim, which copies the animated hand frame by frame until the animation
 * ends. _isStealing spans the whole run and keeps items from starting timers meanwhile. Callbacks
 * and tasks hold Refs and check them again, since an item can be gone by the time they run.
 */
#include "gameplay/StealBehaviour.h"

#include "gameplay/HandRig.h"
#include "gameplay/ReachPath.h"
#include "gameplay/StealAnimationsHandler.h"
#include "gameplay/StealItem.h"
#include "gameplay/StealItemWithAnimation.h"
#include "services/AudioManager.h"
#include "services/HapticManager.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Tween/Tween.h>
#include <memory>

namespace Game::Components {

using Game::Managers::HapticManager;

namespace {
const int IdleId = Engine::Animator::StringToHash("idle");
}

void StealBehaviour::SetUp(StealAnimationsHandler& animHandler, HandRig& handRig,
                           Engine::Animator& handAnimator) {
    _animHandler = &animHandler;
    _handRig = &handRig;
    _handAnimator = &handAnimator;
}

void StealBehaviour::ItemTriggerState(bool active, Engine::Transform& item) {
    // Example: item A's timer runs and the player leaves the volume of item B. B reports false,
    // but _timerItem is A, so the flag stays set and listeners hear nothing. A's own false passes
    // this test.
    if (!active && _stealItemTimerActive && _timerItem && _timerItem.Get() != &item)
        return; // another item's timer still runs
    _stealItemTimerActive = active;
    _timerItem = active ? &item : nullptr;
    ItemTriggerStateChanged.SafeInvoke(active, &item);
}

void StealBehaviour::Steal(StealItem& stealItem) {
    _isStealing = true;
    if (Engine::Animator* animator = _handAnimator.Get()) {
        // The hand stands in its idle pose while no longer animated.
        animator->SetEnabled(false);
        animator->SetTrigger(IdleId);
        animator->Update(Engine::Time::DeltaTime());
    }
    // Taken after the idle pose has been applied, because this is the finger pose that
    // PutToBagAnim eases back to once the item is in the bag.
    if (HandRig* rig = _handRig.Get())
        rig->CaptureFingerStates();
    // Must come before the hand sets off: Grab may read the grip from the handler's rig, and
    // GrabReturn aims at that rig's transform, so the rig has to stand in the first pose of the
    // right animation by then.
    if (StealAnimationsHandler* handler = _animHandler.Get())
        handler->MakeTransition(stealItem.Type, stealItem.GripOnly());
    _currentItem = &stealItem;
    if (auto* sa = dynamic_cast<StealItemWithAnimation*>(&stealItem); sa && sa->IsScripted() && _handRig) {
        sa->PlayAnimation(*_handRig);
        StealStarted.SafeInvoke(stealItem.StealPosition.Get());
        Engine::Ref<StealItemWithAnimation> ref(*sa);
        sa->Ended.InvokeOnce += [this, ref] { StartTask(AnimatedStealEnd(ref)); };
        return;
    }
    Grab(stealItem);
}

Engine::Task StealBehaviour::AnimatedStealEnd(Engine::Ref<StealItemWithAnimation> ref) {
    HandRig* hand = _handRig.Get();
    StealAnimationsHandler* handler = _animHandler.Get();
    StealItemWithAnimation* sa = ref.Get();
    if (!hand || !handler || !sa)
        co_return;
    // The item becomes a child of the hand first, so that it travels along on the way to the
    // animation's start pose.
    sa->GetTransform().SetParent(&hand->GetTransform(), true);
    if (HandRig* start = handler->HandRig.Get())
        co_await hand->MoveToPosition(*start, 3.f, false);
    // The wait above spans frames, in which the item may have been destroyed, so the pointer is
    // fetched again before its kind is read.
    sa = ref.Get();
    const Level::ItemType type = sa ? sa->Type : Level::ItemType::None;
    const bool gripOnly = sa && sa->GripOnly();
    co_await PutToBagAnim(Engine::Ref<StealItem>(ref.Get()), type, gripOnly);
}

// Works out where the hand must be to hold the item, then moves it there with one tween sequence.
// An item with its own grip rig supplies the pose itself; otherwise the pose comes from the
// handler's animated hand and its animated copy of that kind. With neither, the hand goes to the
// item's position and keeps its rotation.
void StealBehaviour::Grab(StealItem& stealItem) {
    HandRig* hand = _handRig.Get();
    StealAnimationsHandler* handler = _animHandler.Get();
    if (!hand || !handler)
        return;
    const HandRig* gripRig = stealItem.GripHandRig.Get();
    const Engine::Transform* reference = &stealItem.GetTransform();
    if (!gripRig) {
        gripRig = handler->HandRig.Get();
        reference = handler->GetItem(stealItem.Type);
    }
    Engine::Transform& item = stealItem.GetTransform();
    Engine::Vector3 targetPosition = item.Position();
    Engine::Quaternion targetRotation = hand->GetTransform().Rotation();
    if (gripRig && reference) {
        // The grip pose relative to the reference, carried over to the real item.
        const Engine::Transform& grip = gripRig->GetTransform();
        // Example without rotation or scale: reference at (1, 0, 0), grip at (1, 0.2, 0), so the
        // grip is (0, 0.2, 0) in the reference's space. With the real item at (5, 1, 0), the
        // hand's target is (5, 1.2, 0).
        targetPosition = item.TransformPoint(reference->InverseTransformPoint(grip.Position()));
        const Engine::Vector3 forward =
            item.TransformDirection(reference->InverseTransformDirection(grip.Forward()));
        const Engine::Vector3 up = item.TransformDirection(reference->InverseTransformDirection(grip.Up()));
        targetRotation = Engine::Math::LookRotation(forward, up);
    }

    Engine::Tween sequence = Engine::Tweens::Sequence();
    Engine::Transform& handTransform = hand->GetTransform();
    // The hand moves and turns from 0 to 0.3 s, and the fingers close from 0.2 to 0.4 s,
    // overlapping the last 0.1 s of the reach. OnComplete therefore comes at 0.4 s, or at 0.3 s
    // when there are no fingers to move.
    sequence
        .Insert(0.f,
                Engine::Tweens::Rotate(handTransform, targetRotation, 0.3f).SetEase(Engine::Ease::Linear))
        .Insert(0.f, ReachTo(handTransform, targetPosition, stealItem, 0.3f));
    if (gripRig) {
        // Fingers are paired by index, so both rigs must list them in the same order; extra
        // entries in the longer list are left alone.
        const std::size_t n = std::min(hand->RigTransforms.size(), gripRig->RigTransforms.size());
        for (std::size_t i = 0; i < n; ++i) {
            Engine::Transform* finger = hand->RigTransforms[i].Get();
            const Engine::Transform* gripFinger = gripRig->RigTransforms[i].Get();
            if (!finger || !gripFinger)
                continue;
            sequence
                .Insert(0.2f, Engine::Tweens::LocalMove(*finger, gripFinger->LocalPosition(), 0.2f)
                                  .SetEase(Engine::Ease::Linear))
                .Insert(0.2f, Engine::Tweens::LocalRotate(*finger, gripFinger->LocalRotation(), 0.2f)
                                  .SetEase(Engine::Ease::Linear));
        }
    }
    Engine::Ref<StealItem> itemRef(stealItem);
    sequence.SetEase(Engine::Ease::Linear)
        .SetUpdate(Engine::TweenUpdate::Late)
        .SetTarget(&handTransform)
        .OnComplete([this, itemRef] { GrabReturn(itemRef); });

    StealStarted.SafeInvoke(stealItem.StealPosition.Get());
}

void StealBehaviour::GrabReturn(Engine::Ref<StealItem> itemRef) {
    StealItem* stealItem = itemRef.Get();
    HandRig* hand = _handRig.Get();
    StealAnimationsHandler* handler = _animHandler.Get();
    if (!stealItem || !hand || !handler)
        return;
    // Parented before the sequence below starts, so the item moves with the hand without a tween
    // of its own.
    stealItem->GetTransform().SetParent(&hand->GetTransform(), true);
    stealItem->RippedOff();
    HapticManager::MediumImpact();
    Game::Managers::AudioManager::PlayEffect(Game::Managers::AudioType::Grab);

    Engine::Transform& handTransform = hand->GetTransform();
    const Engine::Transform* start = handler->HandRig ? &handler->HandRig->GetTransform() : &handTransform;
    // Kind and grip mode are copied now because they are needed after the item is gone: StealEnded
    // reports the kind when the object has already been destroyed.
    const Level::ItemType type = stealItem->Type;
    const bool gripOnly = stealItem->GripOnly();
    Engine::Tween sequence = Engine::Tweens::Sequence();
    sequence
        .Insert(0.f,
                Engine::Tweens::Rotate(handTransform, start->Rotation(), 0.4f).SetEase(Engine::Ease::Linear))
        .Insert(0.f,
                Engine::Tweens::Move(handTransform, start->Position(), 0.4f).SetEase(Engine::Ease::Linear))
        .SetTarget(&handTransform)
        .OnComplete([this, itemRef, type, gripOnly] { StartTask(PutToBagAnim(itemRef, type, gripOnly)); });
}

// Follows the bag animation with the real hand, one pass per frame. A grip-only item hangs on the
// hand as it was grabbed; any other takes the world pose of the animated copy of its kind. The two
// events only set flags that the loop reads, apart from the item's destruction, which happens as
// it enters the bag.
Engine::Task StealBehaviour::PutToBagAnim(Engine::Ref<StealItem> itemRef, Level::ItemType type,
                                          bool gripOnly) {
    StealAnimationsHandler* handler = _animHandler.Get();
    HandRig* hand = _handRig.Get();
    if (!handler || !hand)
        co_return;
    handler->PlayAnim();

    // Shared with the one-shot handlers: a stopped task leaves handlers that write nowhere harmful.
    auto animEnded = std::make_shared<bool>(false);
    auto placedInBag = std::make_shared<bool>(false);
    Engine::Ref<Engine::Transform> stolen;
    if (StealItem* item = itemRef.Get())
        stolen = &item->GetTransform();
    Engine::Ref<Engine::Transform> followed = stolen;
    if (gripOnly) {
        if (Engine::Transform* s = stolen.Get())
            s->SetParent(&hand->GetTransform(), true); // carried as held
    } else {
        followed = handler->GetItem(type);
    }

    // Both handlers are added before the first wait of this task, so they are in place before the
    // animation is followed, and InvokeOnce keeps them from answering the next steal.
    handler->AnimEndedEvent.InvokeOnce += [animEnded] { *animEnded = true; };
    handler->PlacedInBagEvent.InvokeOnce += [placedInBag, stolen] {
        HapticManager::LightImpact(0.4f, false);
        Game::Managers::AudioManager::PlayEffect(Game::Managers::AudioType::BagDrop);
        *placedInBag = true;
        if (Engine::Transform* s = stolen.Get())
            Engine::Destroy(s->GetGameObject());
    };

    for (;;) {
        HandRig* animatedHand = handler->HandRig.Get();
        // Tested before the hand is synced, so the last pass leaves the hand to its own animator.
        // StealEnded is raised before _isStealing is cleared, so a listener still reads IsStealing
        // as true and no new timer starts from within it.
        if (*animEnded) {
            if (Engine::Animator* animator = _handAnimator.Get())
                animator->SetEnabled(true);
            _currentItem = nullptr;
            StealEnded.SafeInvoke(type);
            _isStealing = false;
            co_return;
        }
        if (animatedHand) {
            if (*placedInBag) {
                hand->Sync(*animatedHand, false);
                // The fingers open at half the frame time: a frame of 0.02 s passes 0.01.
                hand->MoveFingersToCapturedState(Engine::Time::DeltaTime() * 0.5f);
            } else {
                hand->Sync(*animatedHand, !gripOnly);
                if (!gripOnly) {
                    Engine::Transform* s = stolen.Get();
                    Engine::Transform* f = followed.Get();
                    // The item is still a child of the hand and moves with it, so its world pose
                    // has to be set after Sync; the other way round, the hand's move would shift
                    // it off the animated copy.
                    if (s && f && !s->GetGameObject().IsDestroyQueued())
                        s->SetPositionAndRotation(f->Position(), f->Rotation());
                }
            }
        }
        co_await Engine::NextFrame();
    }
}

} // namespace Game::Components
