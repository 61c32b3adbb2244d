#pragma once
// The hand the user steers through a room. It floats at a height the user
// raises and lowers, turns with the finger sliding sideways and moves forward
// while the finger is down, with a capsule character controller that slides
// along walls. Inside an item's trigger with the finger up, its heading is drawn
// towards the item. It freezes while a steal runs, counts stolen items, and
// when none remain plays the success animation and raises Completed.
//
// When things run: touch handlers in the update phase (raised by the touch
// component); movement in Update. Factors are per frame at 30 frames per second.

#include "foundation/ZephEvent.h"
#include "level/ItemType.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <Engine/Input/Touch.h>

namespace Engine {
class Animator;
class CharacterController;
} // namespace Engine

namespace TouchSystem {
class TouchInteractor;
}
namespace Game::Managers {
class LevelManager;
}

namespace Game::Components {

class CameraController;
class HandAccessoryParent;
class PointBehaviour;
class StealBehaviour;

class Player : public Engine::Component {
public:
    // Scene set-up.
    void SetUp(Engine::Animator& handAnimator, Engine::Transform& camTarget, Engine::GameObject& hand,
               HandAccessoryParent* accessoryParent);

    void OnInject(TouchSystem::TouchInteractor& touchInteractor, CameraController& cameraController,
                  Managers::LevelManager& levelManager);

    // Places the player for a new level, movement off: start height is always 1.
    void Initialize(Engine::Vector3 position, Engine::Vector3 euler);
    // Hands control to the player; the finger that started the level steers at once.
    void LevelStarted();
    void CamShake();
    // The level's end as after its last steal: control off, the success animation, Completed after 2 s.
    void LevelEnded();

    // Raised once per level, 2 s after the last steal ended.
    Helpers::Utils::ZephEvents::ZephEvent<> Completed;
    Engine::Ref<Components::HandAccessoryParent> HandAccessoryParent;

    // Read-only views for tools, tests and the debug panel.
    bool IsActive() const { return _active; }
    bool TouchActive() const { return _touchActive; }
    float CurrentSpeed() const { return _currentSpeed; }
    float TargetSpeed() const { return _targetSpeed; }
    float CurrentRotation() const { return _currentRot; }
    float TargetRotation() const { return _targetRot; }
    float TargetY() const { return _targetY; }
    float Dpi() const { return _dpi; }
    bool ItemTriggerActive() const { return _itemTriggerActive; }
    Engine::GameObject* Hand() const { return _hand.Get(); }

    // The density used for steering: the reported one, or 160 outside 25..1000 dots per inch.
    static float SanitizeDpi(float reported);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void ResetVelocities();
    void OnTouchBeginEvent(Engine::Touch touch);
    void OnTouchMovedEvent(Engine::Touch touch);
    void OnTouchEndEvent(Engine::Touch touch);
    void StealStarted(Engine::Transform* pos);
    void OnItemTriggerState(bool active, Engine::Transform* item);
    void OnStealEnded(Level::ItemType type);
    float Height() const;

    Engine::Ref<Engine::Animator> _handAnimator;
    Engine::Ref<Engine::Transform> _camTarget;
    Engine::Ref<Engine::GameObject> _hand;
    Engine::Ref<TouchSystem::TouchInteractor> _touchInteractor;
    Engine::Ref<Engine::CharacterController> _cc;
    Engine::Ref<CameraController> _cameraController;
    Engine::Ref<StealBehaviour> _stealBehaviour;
    Engine::Ref<PointBehaviour> _pointBehaviour;
    Engine::Ref<Managers::LevelManager> _levelManager;
    float _screenWidth = 1.f;  // pixels, read once
    float _dpi = 160.f;        // dots per inch, read once and sanitised
    float _currentSpeed = 0.f; // units per second
    float _targetSpeed = 0.f;
    float _currentRot = 0.f; // degrees about the vertical axis, not wrapped
    float _targetRot = 0.f;
    float _targetY = 1.f; // world units
    float _touchMultiplier = 70.f;
    bool _itemTriggerActive = false;
    Engine::Vector3 _triggerItemPosition{0.f};
    bool _active = false;
    Engine::Vector2 _touchStart{0.f};
    bool _touchActive = false;
};

} // namespace Game::Components
