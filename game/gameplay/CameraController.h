#pragma once
// The one place that switches virtual cameras, on the real camera. While the
// follow camera is live it keeps the hand in view: walls between the camera
// and the hand are hidden (checked every frame in LateUpdate, after the
// frame's movement, from the 15th frame with the follow camera on). It also
// owns the on-screen tap prompt and a small positional shake.

#include <Engine/Cameras/CameraBlend.h>
#include <Engine/Core/Camera.h>
#include <Engine/Core/Component.h>
#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <array>
#include <vector>

namespace Engine {
class CameraBrain;
class VirtualCamera;
} // namespace Engine

namespace Game::Components {

class Wall;

class CameraController : public Engine::Component {
public:
    // Scene set-up.
    void SetUp(Engine::VirtualCamera& followCam, Engine::VirtualCamera& shopCam, Engine::Transform& hand,
               Engine::GameObject* tapAnim, Engine::Camera& camera);

    // Makes `target` the live camera; the brain blends to it with `style` over
    // `duration` seconds (0 for a cut). `callback`, when given, runs once the blend is over.
    void Activate(Engine::VirtualCamera* target, Engine::Action callback, Engine::BlendStyle style,
                  float duration);
    void ActivateFollowCam(Engine::BlendStyle style);
    void ActivateShopCam();
    // Punches t's local position up and back (0.15 units, 0.2 s), from rest.
    static void Shake(Engine::Transform& t);
    void SetTapAnim(bool active);
    // The blend hook: every blend takes the style and time of the last Activate.
    Engine::CameraBlend BlendOverride(const Engine::VirtualCamera* from, const Engine::VirtualCamera* to,
                                      const Engine::CameraBlend& defaultBlend) const;

    Engine::Ref<Engine::Camera> Camera;

    bool FollowCamActive() const { return _followCamActive; }
    Engine::VirtualCamera* ActiveCamera() const { return _activeCamera.Get(); }
    Engine::VirtualCamera* FollowCam() const { return _followCam.Get(); }
    Engine::CameraBrain* Brain() const { return _brain.Get(); }
    // Walls hidden by the last wall check (a destroyed one reads empty).
    const std::vector<Engine::Ref<Wall>>& HiddenWalls() const { return _walls; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Task BlendCallback(Engine::Action callback);
    void WallCheck();
    void ShowWalls();

    Engine::Ref<Engine::VirtualCamera> _followCam;
    Engine::Ref<Engine::VirtualCamera> _shopCam;
    Engine::Ref<Engine::Transform> _hand;
    Engine::Ref<Engine::GameObject> _tapAnim;
    Engine::Ref<Engine::CameraBrain> _brain;
    Engine::Ref<Engine::VirtualCamera> _activeCamera;
    Engine::BlendStyle _blend = Engine::BlendStyle::EaseInOut;
    float _duration = 0.3f;
    bool _followCamActive = true;
    // Weak: the room, walls and all, is destroyed when a level is won. Reserved once,
    // so the check allocates nothing.
    std::vector<Engine::Ref<Wall>> _walls;
    std::array<Engine::RaycastHit, 2> _tempHits{};
    int _frameCounter = 0;
};

} // namespace Game::Components
