#pragma once
// The idle hint: after 5 s without a steal the hand turns to the nearest item
// still to steal and plays its pointing animation for 3 s, then returns to
// neutral. Runs in LateUpdate, on time alone (touches do not postpone it).

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <memory>
#include <vector>

namespace Engine {
class Animator;
}
namespace Game::Level {
class LevelData;
}

namespace Game::Components {

class StealItem;

class PointBehaviour : public Engine::Component {
public:
    // Scene set-up: the hand's animator, and the transform whose local Euler
    // angles turn the hand's forward axis onto the pointing finger.
    void SetUp(Engine::Animator& handAnimator, Engine::Transform& pointDir);

    void Initialize(std::shared_ptr<Level::LevelData> levelData);
    void StealStarted();
    void StealEnded();
    void LevelEnded();

    bool IsActive() const { return _active; }
    bool IsPointing() const { return _isPointing; }
    Engine::Vector3 TargetPosition() const { return _targetPos; }

    // Seconds without a steal before the hint points, and how long it points.
    static constexpr float IdleSeconds = 5.f;
    static constexpr float PointSeconds = 3.f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void ResetValues();

    Engine::Ref<Engine::Animator> _handAnimator;
    Engine::Ref<Engine::Transform> _pointDir;
    Engine::Ref<Engine::Transform> _handTransform;
    bool _point = false;
    bool _isPointing = false;
    bool _active = false;
    Engine::Vector3 _targetPos{0.f};
    float _timerStart = 0.f;
    float _pointStart = 0.f;
    std::shared_ptr<Level::LevelData> _levelData;
    std::vector<StealItem*> _candidates; // reused: a gesture start allocates nothing
};

} // namespace Game::Components
