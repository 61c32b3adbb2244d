/*
 * Steers the hand in two stages: touch handlers set targets for speed, heading and height, then
 * Update eases speed and heading towards them and moves the character controller. Control goes
 * round a loop: LevelStarted subscribes to touches and steals, StealStarted freezes movement and
 * waits for that steal's end, and OnStealEnded either hands control back or calls LevelEnded.
 * OnInject has to run before LevelStarted, because it looks up the sibling components the loop
 * relies on.
 */
#include "gameplay/Player.h"

#include "flow/LevelManager.h"
#include "foundation/ZephTaskHost.h"
#include "gameplay/CameraController.h"
#include "gameplay/GameConstants.h"
#include "gameplay/HandAccessoryParent.h"
#include "gameplay/PointBehaviour.h"
#include "gameplay/Room.h"
#include "gameplay/StealBehaviour.h"
#include "gameplay/TouchInteractor.h"
#include "level/LevelData.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/Time.h>
#include <Engine/Physics/CharacterController.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Tween/Tween.h>
#include <cmath>
#include <limits>

namespace Game::Components {

using Helpers::Utils::InvokeWithDelay;

namespace {
const int IdleId = Engine::Animator::StringToHash("idle");
const int SuccessId = Engine::Animator::StringToHash("success");
const int SuccessIndexId = Engine::Animator::StringToHash("success_index");
} // namespace

float Player::SanitizeDpi(float reported) {
    // Steering divides by this value, so a reported 0 becomes 160 instead of giving infinite
    // turns. The bounds themselves, 25 and 1000, are kept.
    return reported < 25.f || reported > 1000.f ? 160.f : reported;
}

void Player::SetUp(Engine::Animator& handAnimator, Engine::Transform& camTarget, Engine::GameObject& hand,
                   Components::HandAccessoryParent* accessoryParent) {
    _handAnimator = &handAnimator;
    _camTarget = &camTarget;
    _hand = &hand;
    HandAccessoryParent = accessoryParent;
}

void Player::OnInject(TouchSystem::TouchInteractor& touchInteractor, CameraController& cameraController,
                      Managers::LevelManager& levelManager) {
    _touchInteractor = &touchInteractor;
    _cameraController = &cameraController;
    _levelManager = &levelManager;
    _cc = GetGameObject().GetComponent<Engine::CharacterController>();
    _stealBehaviour = GetGameObject().GetComponent<StealBehaviour>();
    _pointBehaviour = GetGameObject().GetComponent<PointBehaviour>();
    _screenWidth = static_cast<float>(Engine::Screen::Width());
    _dpi = SanitizeDpi(Engine::Screen::Dpi());
}

float Player::Height() const {
    return GetTransform().Position().y;
}

void Player::Initialize(Engine::Vector3 position, Engine::Vector3 euler) {
    if (Engine::GameObject* hand = _hand.Get())
        hand->SetActive(true);
    // The controller is off before the transform is written directly, and stays off until
    // LevelStarted.
    if (Engine::CharacterController* cc = _cc.Get())
        cc->SetEnabled(false);
    // Only x and z of the given position count.
    GetTransform().SetPosition({position.x, 1.f, position.z});
    GetTransform().SetRotation(Engine::Math::Euler(euler));
    if (Engine::Animator* animator = _handAnimator.Get())
        animator->SetTrigger(IdleId);
}

void Player::LevelStarted() {
    if (Engine::CharacterController* cc = _cc.Get())
        cc->SetEnabled(true);
    _active = true;
    ResetVelocities();
    if (StealBehaviour* sb = _stealBehaviour.Get()) {
        // These two handlers have to last from steal to steal, since OnStealEnded renews the touch
        // subscriptions but not these.
        sb->StealStarted.SubscribeOnce += {this, &Player::StealStarted};
        sb->ItemTriggerStateChanged.SubscribeOnce += {this, &Player::OnItemTriggerState};
    }
    if (PointBehaviour* pb = _pointBehaviour.Get())
        if (Managers::LevelManager* lm = _levelManager.Get())
            pb->Initialize(lm->CurrentLevelData);
    Subscribe();
    // Touch 0 is passed in by hand, so steering need not wait for a new begin event. This comes
    // after ResetVelocities, which would clear the target speed set here.
    if (TouchSystem::TouchInteractor* touch = _touchInteractor.Get())
        OnTouchBeginEvent(touch->GetTouch(0));
}

void Player::CamShake() {
    if (Engine::Transform* target = _camTarget.Get())
        CameraController::Shake(*target);
}

void Player::Subscribe() {
    TouchSystem::TouchInteractor* touch = _touchInteractor.Get();
    if (!touch)
        return;
    touch->OnTouchBeginEvent.SubscribeOnce += {this, &Player::OnTouchBeginEvent};
    touch->OnTouchMovedEvent.SubscribeOnce += {this, &Player::OnTouchMovedEvent};
    // A resting finger runs the same handler as a moving one: in the edge zone the heading must
    // keep turning, and the speed limit must follow the shrinking turn, even without finger
    // movement.
    touch->OnTouchStationaryEvent.SubscribeOnce += {this, &Player::OnTouchMovedEvent};
    touch->OnTouchEndedEvent.SubscribeOnce += {this, &Player::OnTouchEndEvent};
}

void Player::Unsubscribe() {
    if (TouchSystem::TouchInteractor* touch = _touchInteractor.Get()) {
        touch->OnTouchBeginEvent -= {this, &Player::OnTouchBeginEvent};
        touch->OnTouchMovedEvent -= {this, &Player::OnTouchMovedEvent};
        touch->OnTouchStationaryEvent -= {this, &Player::OnTouchMovedEvent};
        touch->OnTouchEndedEvent -= {this, &Player::OnTouchEndEvent};
    }
    // With the handlers gone, no end event could clear the speed or the touch flag, so both are
    // cleared here.
    ResetVelocities();
    _touchActive = false;
}

void Player::OnDestroy() {
    Unsubscribe();
}

void Player::ResetVelocities() {
    _currentSpeed = _targetSpeed = 0.f;
    // Targets are taken from the present pose, which leaves no turn or climb outstanding.
    _targetY = Height();
    _currentRot = _targetRot = GetTransform().EulerAngles().y;
}

void Player::OnTouchBeginEvent(Engine::Touch t) {
    _touchActive = true;
    _touchStart = t.position;
    _targetSpeed = GameConstants::PlayerSpeed;
    _touchMultiplier = GameConstants::XTouchMultiplier;
}

void Player::OnTouchMovedEvent(Engine::Touch t) {
    // Unsubscribe clears the flag, so a finger held down through a steal does not steer afterwards
    // until a new begin event arrives.
    if (!_touchActive)
        return;
    const float dt = Engine::Time::DeltaTime();
    const float dx = t.deltaPosition.x, dy = t.deltaPosition.y;
    // Offset from the screen's middle, -0.5 at the left edge to 0.5 at the right. On a 1000 pixel
    // wide screen x = 950 gives 0.45, which is in the edge zone if the padding exceeds 0.05.
    // Elsewhere the turn follows the slide in inches, so it feels alike on screens of different
    // density.
    const float c = t.position.x / _screenWidth - 0.5f;
    if (std::fabs(c) > 0.5f - GameConstants::AutoRotatePaddingPercent)
        _targetRot += GameConstants::AutoRotateSpeed * (c < 0.f ? -1.f : 1.f) * dt; // edge zone: keep turning
    else
        _targetRot += dx / _dpi * _touchMultiplier;
    // Measured from the present height with this frame's slide alone, so vertical movement does
    // not pile up while the hand is held back.
    _targetY = Engine::Math::Clamp(Height() + dy / _dpi * GameConstants::YTouchMultiplier * dt,
                                   GameConstants::PlayerMinY, GameConstants::PlayerMaxY);
    // The more heading is still to turn, the slower; with none outstanding the quotient is infinite.
    const float outstanding = _currentRot - _targetRot;
    const float limit = outstanding == 0.f ? std::numeric_limits<float>::infinity()
                                           : std::fabs(GameConstants::SpeedOmegaCoeff / outstanding);
    // The limit only bites once the outstanding turn exceeds SpeedOmegaCoeff / PlayerSpeed
    // degrees; beyond that, doubling the turn halves the speed.
    _targetSpeed = std::min(GameConstants::PlayerSpeed, limit);
}

void Player::OnTouchEndEvent(Engine::Touch) {
    _touchActive = false;
    // Only the target drops to zero; Update eases the current speed down, so the hand glides to a
    // stop.
    _targetSpeed = 0.f;
}

void Player::Update() {
    if (!_active)
        return;
    const float dt = Engine::Time::DeltaTime();
    // Each frame covers a fixed share of the remaining gap: with a factor of 0.2, a gap of 10
    // becomes 8, then 6.4.
    _currentSpeed = Engine::Math::Lerp(_currentSpeed, _targetSpeed, GameConstants::SpeedLerp);
    _currentRot = Engine::Math::Lerp(_currentRot, _targetRot, GameConstants::OmegaLerp);

    if (_itemTriggerActive && !_touchActive) {
        Engine::Vector3 dir = _triggerItemPosition - GetTransform().Position();
        dir.y = 0.f;
        // The heading is measured from +Z towards +X: an item straight along +X gives 90 degrees,
        // one along +Z gives 0.
        const float angle =
            (dir.x == 0.f && dir.z == 0.f) ? 0.f : std::atan2(dir.x, dir.z) * Engine::Math::Rad2Deg;
        // The current heading is not wrapped, so the shortest signed turn is needed: from 370 to
        // 20 degrees it is 10, not -350.
        const float w = Engine::Math::DeltaAngle(_currentRot, angle);
        // ItemGravity acts as a percentage per frame: at 5, a difference of 40 degrees turns the
        // hand by 2.
        const float next = _currentRot + w * GameConstants::ItemGravity * 0.01f;
        _targetRot = next + (_targetRot - _currentRot); // the outstanding turn is carried over
        _currentRot = next;
    }

    GetTransform().SetRotation(Engine::Math::Euler(0.f, _currentRot, 0.f));
    Engine::Vector3 motion = GetTransform().Forward() * (_currentSpeed * dt);
    // The whole height gap is asked for in one frame, without easing or frame time, whereas the
    // forward part is a speed times dt.
    motion.y = _targetY - Height();
    if (Engine::CharacterController* cc = _cc.Get())
        cc->Move(motion);
}

void Player::StealStarted(Engine::Transform* pos) {
    _active = false;
    if (Engine::CharacterController* cc = _cc.Get())
        cc->SetEnabled(false);
    Unsubscribe();
    if (PointBehaviour* pb = _pointBehaviour.Get())
        pb->StealStarted();
    if (pos) {
        Engine::Transform& t = GetTransform();
        const Engine::Vector3 p = pos->Position();
        // The hand slides to the given spot in x and z but keeps its own height, and takes over
        // only the yaw.
        Engine::Tweens::Move(t, {p.x, t.Position().y, p.z}, 0.2f);
        Engine::Tweens::Rotate(t, Engine::Math::Euler(0.f, pos->EulerAngles().y, 0.f), 0.2f);
    }
    if (StealBehaviour* sb = _stealBehaviour.Get())
        sb->StealEnded.InvokeOnce += {this, &Player::OnStealEnded};
}

void Player::OnItemTriggerState(bool active, Engine::Transform* item) {
    _itemTriggerActive = active;
    // The position is copied, so later movement of the item is not followed; a null item leaves
    // the last position in place.
    if (item)
        _triggerItemPosition = item->Position();
}

void Player::OnStealEnded(Level::ItemType type) {
    if (Engine::Animator* animator = _handAnimator.Get())
        animator->SetTrigger(IdleId);
    Managers::LevelManager* lm = _levelManager.Get();
    if (!lm || !lm->CurrentLevelData)
        return;
    // The item is counted before asking what remains, so the last steal goes straight to
    // LevelEnded and control is not handed back.
    lm->CurrentLevelData->ItemStolen(type);
    if (!lm->CurrentLevelData->ItemRemaining()) {
        LevelEnded();
        return;
    }
    _active = true;
    if (Engine::CharacterController* cc = _cc.Get())
        cc->SetEnabled(true);
    Subscribe();
    if (PointBehaviour* pb = _pointBehaviour.Get())
        pb->StealEnded();
    // The steal's tween has moved and turned the hand since the last reset, so the heading and
    // height targets are read again from the new pose.
    ResetVelocities();
}

void Player::LevelEnded() {
    _active = false;
    if (Engine::CharacterController* cc = _cc.Get())
        cc->SetEnabled(false);
    Unsubscribe();
    if (PointBehaviour* pb = _pointBehaviour.Get())
        pb->LevelEnded();
    // Times count from the level's end: the success animation at 0.5 s, Completed at 2 s, and the
    // hand hidden at 2.2 s by the nested delay.
    InvokeWithDelay(*this, 0.5f, [this] {
        if (Engine::Animator* animator = _handAnimator.Get()) {
            animator->SetInteger(SuccessIndexId, Engine::Random::Range(0, 2));
            animator->SetTrigger(SuccessId);
        }
    });
    InvokeWithDelay(*this, 2.f, [this] {
        Completed.SafeInvoke();
        InvokeWithDelay(*this, 0.2f, [this] {
            if (Engine::GameObject* hand = _hand.Get())
                hand->SetActive(false);
        });
    });
}

} // namespace Game::Components
