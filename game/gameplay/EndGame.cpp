/*
 * Plays the throw sequence behind the success screen as one task that steps through the level's
 * stolen kinds. SuccessView starts the task; LevelLoad and ProgressView stop it and undo what the
 * showcase changed. A kind with a template takes one of two paths: a grip-only copy rides in the
 * hand until its release, while for other kinds the handler's animated copy is swapped for a
 * physical one at the throw point. The nested tasks report back through shared members such as
 * _waitGaveUp and _itemVelocity, so one throw must finish before the next begins. SetUp has to run
 * before OnInject, which reads the cameras stored there.
 */
#include "gameplay/EndGame.h"

#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/EnumNames.h"
#include "foundation/LogManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/HandAccessoryParent.h"
#include "gameplay/HandRig.h"
#include "gameplay/StealItem.h"
#include "gameplay/ThrowAnimsHandler.h"
#include "level/LevelData.h"

#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Physics/Rigidbody.h>
#include <memory>

namespace Game::Components {

using LogSystem::LogManager;

void EndGame::SetUp(SetUpData d) {
    _animHandler = d.animHandler;
    _animatedCam = d.animatedCam;
    HandAccessoryParent = d.handAccessoryParent;
    _handRig = d.handRig;
    _itemTemplates = std::move(d.itemTemplates);
    _filmGrain = d.filmGrain;
}

void EndGame::OnInject(Managers::GameStateManager& gsm, CameraController& cameraController,
                       Managers::LevelManager& levelManager) {
    // Starting inactive makes a Hide that comes before the first Show return at once, without
    // touching the camera or the physics step.
    GetGameObject().SetActive(false);
    _gsm = &gsm;
    _cameraController = &cameraController;
    _levelManager = &levelManager;
    gsm.OnStateChanged.SubscribeOnce += {this, &EndGame::StateChanged};
    if (Engine::VirtualCamera* cam = _animatedCam.Get()) {
        cam->GetGameObject().SetActive(false);
        // The still view between throws: a copy of the showcase camera beside it, inactive.
        Engine::GameObject& copy = Engine::GameObject::Create("TransitionCam", cam->GetTransform().Parent());
        copy.SetActive(false);
        copy.GetTransform().SetLocalPositionAndRotation(cam->GetTransform().LocalPosition(),
                                                        cam->GetTransform().LocalRotation());
        auto& transition = copy.AddComponent<Engine::VirtualCamera>();
        // The lens matches the moving camera's, and ThrowRoutine copies the pose just before each
        // use, so the cut to the still view freezes the picture without a jump.
        transition.FieldOfView = cam->FieldOfView;
        transition.Priority = cam->Priority;
        _transitionCam = &transition;
    }
    SetFilmGrain(false);
}

void EndGame::OnDestroy() {
    // A positive value means the showcase was still up. The fixed step is global, so without this
    // the game would go on at 1/120 s after this component is gone.
    if (_physicsStep > 0.f)
        Engine::Time::SetFixedDeltaTime(_physicsStep);
    if (_gsm)
        _gsm->OnStateChanged -= {this, &EndGame::StateChanged};
}

bool EndGame::Showing() const {
    return GetGameObject().ActiveSelf();
}

// An entry with an empty Build is passed over, so a later entry of the same kind can still serve.
// The pointer leads into _itemTemplates and the throw tasks hold it across frames, so that list
// must not change while a sequence runs.
const ThrowTemplate* EndGame::GetTemplate(Level::ItemType type) const {
    for (const ThrowTemplate& t : _itemTemplates)
        if (t.Type == type && t.Build)
            return &t;
    return nullptr;
}

// Any state not named here leaves the showcase as it is, shown or hidden.
void EndGame::StateChanged(Managers::GameState state) {
    using Managers::GameState;
    if (state == GameState::LevelLoad || state == GameState::ProgressView)
        Hide();
    else if (state == GameState::SuccessView)
        Show();
}

void EndGame::SetFilmGrain(bool on) {
    if (Engine::Camera* camera = _filmGrain.Get())
        camera->FilmGrain = on;
}

void EndGame::Show() {
    GetGameObject().SetActive(true);
    if (CameraController* cc = _cameraController.Get())
        cc->Activate(_animatedCam.Get(), {}, Engine::BlendStyle::Cut, 0.3f);
    _thrownTypes.clear();
    _sequenceEnded = false;
    _throwRoutine = StartTask(ThrowRoutine());
    SetFilmGrain(true);
    // The step is saved only when none is held yet. A second Show without a Hide would otherwise
    // save 1/120 s as the game's own step, and Hide would then restore the wrong value.
    if (_physicsStep == 0.f) {
        _physicsStep = Engine::Time::FixedDeltaTime();
        Engine::Time::SetFixedDeltaTime(ShowcasePhysicsStep);
    }
}

void EndGame::Hide() {
    if (!GetGameObject().ActiveSelf())
        return;
    GetGameObject().SetActive(false);
    // The routine is stopped before the copies are destroyed, so it cannot add another one to the
    // list being emptied.
    StopTask(_throwRoutine);
    _throwRoutine = {};
    if (CameraController* cc = _cameraController.Get())
        cc->ActivateFollowCam(Engine::BlendStyle::Cut);
    for (auto& item : _thrownItems)
        if (Engine::GameObject* go = item.Get())
            Engine::Destroy(go);
    _thrownItems.clear();
    SetFilmGrain(false);
    if (_physicsStep > 0.f)
        Engine::Time::SetFixedDeltaTime(_physicsStep);
    // Back to zero, so that the next Show saves the game's step afresh and OnDestroy has nothing
    // to restore.
    _physicsStep = 0.f;
}

// Each pass copies the hand pose and samples the item before it looks at the flag, so the frame in
// which the event is seen still counts towards the pose and the velocity. The caller learns from
// _waitGaveUp whether the event came or the time ran out.
Engine::Task EndGame::Following(Helpers::Utils::ZephEvents::ZephEvent<>& e, bool fingers) {
    // The flag is shared with the event's handler because the handler can outlive this task: after
    // a give-up, a late event still writes to valid memory.
    auto raised = std::make_shared<bool>(false);
    e.InvokeOnce += [raised] { *raised = true; };
    _waitGaveUp = false;
    float waited = 0.f;
    for (;;) {
        ThrowAnimsHandler* handler = _animHandler.Get();
        HandRig* hand = _handRig.Get();
        if (handler && hand && handler->AnimatedHand)
            hand->Sync(*handler->AnimatedHand, fingers);
        if (const Engine::Transform* item = handler ? handler->CurrentItem() : nullptr) {
            const float dt = Engine::Time::DeltaTime();
            // Velocity is the last frame's movement over its time: 0.1 units in 1/30 s gives 3
            // units per second. A frame of zero length keeps the previous value instead of
            // dividing by zero.
            if (dt > 0.f)
                _itemVelocity = (item->Position() - _itemPosition) / dt;
            _itemPosition = item->Position();
        }
        if (*raised)
            co_return;
        if (waited > ThrowWaitLimit) {
            _waitGaveUp = true;
            co_return;
        }
        waited += Engine::Time::DeltaTime();
        co_await Engine::NextFrame();
    }
}

Engine::Task EndGame::ThrowRoutine() {
    ThrowAnimsHandler* handler = _animHandler.Get();
    Managers::LevelManager* lm = _levelManager.Get();
    if (!handler || !_handRig) {
        LogManager::LogError(this, "The showcase has no throw handler or hand; nothing is thrown");
        _sequenceEnded = true;
        co_return;
    }
    handler->Initialize();
    co_await Following(handler->ZipperCompleteEvent, true);

    // A copy of the list, because the loop sleeps for many frames between items and must not
    // depend on the level data staying unchanged meanwhile.
    const std::vector<Level::ItemType> types =
        lm && lm->CurrentLevelData ? lm->CurrentLevelData->StolenItems : std::vector<Level::ItemType>{};
    for (Level::ItemType type : types) {
        const ThrowTemplate* t = GetTemplate(type);
        if (!t) {
            LogManager::LogError(this, "No showcase template for item kind " +
                                           Helpers::Utils::EnumToString(type) +
                                           "; it is skipped (add one to the showcase's item templates)");
            continue;
        }
        if (t->GripOnly) {
            co_await GripOnlyThrow(*t);
        } else {
            co_await AnimatedThrow(*t);
            // Nothing was started, so no completion event is due; waiting for one would hold the
            // sequence up for the full ThrowWaitLimit.
            if (!_animatedThrowStarted)
                continue;
        }
        // After a give-up the second wait is skipped, which keeps the flag set for the check
        // below. Otherwise Following clears the flag and sets it again if this wait also runs out,
        // so one check covers both.
        if (!_waitGaveUp)
            co_await Following(handler->AnimCompletedEvent, true);
        if (_waitGaveUp)
            LogManager::LogError(this, "The throw of item kind " + Helpers::Utils::EnumToString(type) +
                                           " never reported its moments; the showcase goes on without them");
        // A still view for a moment, then back to the moving camera.
        Engine::VirtualCamera* animated = _animatedCam.Get();
        Engine::VirtualCamera* still = _transitionCam.Get();
        CameraController* cc = _cameraController.Get();
        if (animated && still && cc) {
            still->GetTransform().SetPositionAndRotation(animated->GetTransform().Position(),
                                                         animated->GetTransform().Rotation());
            cc->Activate(still, {}, Engine::BlendStyle::Cut, 0.3f);
            co_await Engine::WaitForSeconds(0.5);
            // The controller is looked up again because it may have been destroyed during the
            // half-second wait.
            if ((cc = _cameraController.Get()))
                cc->Activate(_animatedCam.Get(), {}, Engine::BlendStyle::EaseInOut, 0.3f);
        }
    }
    _sequenceEnded = true;
}

// Called straight after Build, before any further wait, so that Hide can destroy a copy that is
// still in the hand. Kinds are cleared by the next Show, but the copies already by Hide.
void EndGame::Thrown(StealItem& copy, Level::ItemType type) {
    _thrownItems.emplace_back(&copy.GetGameObject());
    _thrownTypes.push_back(type);
}

// The copy is built only once the hand reaches the take-out point. If that wait gives up, nothing
// is built or thrown; if the later throw point never comes, the copy is released anyway and
// _waitGaveUp tells ThrowRoutine.
Engine::Task EndGame::GripOnlyThrow(const ThrowTemplate& t) {
    ThrowAnimsHandler* handler = _animHandler.Get();
    handler->ThrowGeneric();
    co_await Following(handler->AnimationTakeOutPointEvent, true);
    HandRig* hand = _handRig.Get();
    if (!hand || _waitGaveUp)
        co_return;
    // Made at the root and then put in the hand, so that it keeps its own size in a scaled hand.
    StealItem& copy = t.Build(nullptr);
    copy.GetTransform().SetParent(&hand->GetTransform(), true);
    Thrown(copy, t.Type);
    if (HandRig* grip = copy.GripHandRig.Get()) {
        // The copy sits in the hand as its grip pose says.
        const Engine::Transform& g = grip->GetTransform();
        Engine::Transform& c = copy.GetTransform();
        Engine::Transform& h = hand->GetTransform();
        // The copy's pose is expressed relative to the grip and then applied to the showcase hand:
        // with unscaled transforms, a copy 0.1 units in front of the grip ends up 0.1 units in
        // front of the hand. Position and both axes are worked out before the copy moves, since a
        // grip parented under it would move along.
        const Engine::Vector3 position = h.TransformPoint(g.InverseTransformPoint(c.Position()));
        const Engine::Vector3 forward = h.TransformDirection(g.InverseTransformDirection(c.Forward()));
        const Engine::Vector3 up = h.TransformDirection(g.InverseTransformDirection(c.Up()));
        c.SetPositionAndRotation(position, Engine::Math::LookRotation(forward, up));
        copy.InitializeForThrow();
        hand->Sync(*grip, true);
    } else {
        LogManager::LogError(this, "The showcase template of grip-only kind " +
                                       Helpers::Utils::EnumToString(t.Type) +
                                       " has no grip pose; thrown from the hand");
        copy.GetTransform().SetLocalPositionAndRotation(Engine::Vector3(0.f), Engine::Math::Identity());
        copy.InitializeForThrow();
    }
    Engine::Ref<StealItem> ref(copy);
    Engine::Vector3 last = copy.GetTransform().Position();
    Engine::Vector3 velocity{0.f};
    {
        // Until the throw point only the hand's pose follows: the fingers keep the grip.
        auto raised = std::make_shared<bool>(false);
        handler->AnimationThrowPointEvent.InvokeOnce += [raised] { *raised = true; };
        float waited = 0.f;
        while (!*raised && waited <= ThrowWaitLimit) {
            if (HandRig* animated = handler->AnimatedHand.Get(); animated && _handRig)
                _handRig->Sync(*animated, false);
            // The copy is a child of the hand, so it is sampled after the hand has been synced.
            // The reference is checked on each pass because the copy may be destroyed between
            // frames.
            if (StealItem* c = ref.Get()) {
                const float dt = Engine::Time::DeltaTime();
                if (dt > 0.f)
                    velocity = (c->GetTransform().Position() - last) / dt;
                last = c->GetTransform().Position();
            }
            waited += Engine::Time::DeltaTime();
            co_await Engine::NextFrame();
        }
        _waitGaveUp = !*raised;
    }
    if (StealItem* c = ref.Get()) {
        // Detached with its world pose kept, then made non-kinematic before it gets its velocity,
        // so that physics carries on the movement the hand gave it.
        c->GetTransform().SetParent(nullptr, true);
        c->SetKinematic(false);
        if (auto* body = c->GetGameObject().GetComponent<Engine::Rigidbody>())
            body->SetVelocity(velocity);
        ItemThrown.SafeInvoke(t.Type);
    }
}

Engine::Task EndGame::AnimatedThrow(const ThrowTemplate& t) {
    ThrowAnimsHandler* handler = _animHandler.Get();
    _animatedThrowStarted = handler->Throw(t.Type);
    if (!_animatedThrowStarted) {
        LogManager::LogError(this, "Item kind " + Helpers::Utils::EnumToString(t.Type) +
                                       " has no animated copy in the throw handler; it is skipped");
        co_return;
    }
    // The starting position is taken now; otherwise the first velocity would be measured from
    // where the previous item was last seen, giving a huge false speed.
    if (Engine::Transform* item = handler->CurrentItem())
        _itemPosition = item->Position();
    _itemVelocity = Engine::Vector3(0.f);
    co_await Following(handler->AnimationThrowPointEvent, true);
    Engine::Transform* animated = handler->GetItem(t.Type);
    // On a give-up the animated copy is still hidden, so that it does not stay in the hand during
    // the next throw.
    if (!animated || _waitGaveUp) {
        if (animated)
            animated->GetGameObject().SetActive(false);
        co_return;
    }
    animated->GetGameObject().SetActive(false);
    // The physical copy takes over the pose of the animated one hidden just above, in the same
    // frame, so the swap does not show.
    StealItem& copy = t.Build(nullptr);
    copy.GetTransform().SetPositionAndRotation(animated->Position(), animated->Rotation());
    Thrown(copy, t.Type);
    copy.InitializeForThrow();
    copy.SetKinematic(false);
    // It leaves with the speed the hand gave it.
    if (auto* body = copy.GetGameObject().GetComponent<Engine::Rigidbody>())
        body->SetVelocity(_itemVelocity);
    ItemThrown.SafeInvoke(t.Type);
}

} // namespace Game::Components
