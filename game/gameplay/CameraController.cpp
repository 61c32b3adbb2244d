/*
 * Switches views by deactivating one virtual camera's object and activating another's, and gives
 * the camera brain the blend style and time of the latest switch. While the follow camera is
 * active, each late update casts a ray from the camera to the hand and hides the walls it hits;
 * leaving that view or destroying the controller shows them again. Awake reads the references that
 * SetUp stores, so SetUp has to come first.
 */
#include "gameplay/CameraController.h"

#include "gameplay/GameConstants.h"
#include "gameplay/Wall.h"

#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Tween/Tween.h>

namespace Game::Components {

void CameraController::SetUp(Engine::VirtualCamera& followCam, Engine::VirtualCamera& shopCam,
                             Engine::Transform& hand, Engine::GameObject* tapAnim, Engine::Camera& camera) {
    _followCam = &followCam;
    _shopCam = &shopCam;
    _hand = &hand;
    _tapAnim = tapAnim;
    Camera = &camera;
}

void CameraController::Awake() {
    _walls.reserve(2);
    _brain = GetGameObject().GetComponent<Engine::CameraBrain>();
    Engine::CameraBrain::SetBlendOverride(
        [this](const Engine::VirtualCamera* from, const Engine::VirtualCamera* to,
               const Engine::CameraBlend& proposed,
               const Engine::CameraBrain&) { return BlendOverride(from, to, proposed); },
        this);
    _followCamActive = true;
    _activeCamera = _followCam;
    if (Engine::VirtualCamera* shop = _shopCam.Get())
        shop->GetGameObject().SetActive(false);
    if (Engine::Camera* cam = Camera.Get())
        cam->PostProcessAntialiasing = false;
    SetTapAnim(false);
}

void CameraController::OnDestroy() {
    // The walls can outlive this component, and those it had hidden would otherwise stay
    // invisible.
    ShowWalls();
}

Engine::CameraBlend CameraController::BlendOverride(const Engine::VirtualCamera*,
                                                    const Engine::VirtualCamera*,
                                                    const Engine::CameraBlend& defaultBlend) const {
    Engine::CameraBlend blend = defaultBlend;
    blend.style = _blend;
    // A cut takes no time, whatever duration the switch asked for.
    blend.time = _blend == Engine::BlendStyle::Cut ? 0.f : _duration;
    return blend;
}

void CameraController::Activate(Engine::VirtualCamera* target, Engine::Action callback,
                                Engine::BlendStyle style, float duration) {
    // Stored before the cameras change, because BlendOverride reads both values when the brain
    // asks about the new blend.
    _blend = style;
    _duration = duration;
    if (Engine::VirtualCamera* previous = _activeCamera.Get())
        previous->GetGameObject().SetActive(false);
    if (target)
        target->GetGameObject().SetActive(true);
    _activeCamera = target;
    if (callback)
        StartTask(BlendCallback(std::move(callback)));
    // The test for a null target keeps the wall check off when neither a target nor a follow
    // camera exists, although the two pointers would then be equal.
    _followCamActive = target && target == _followCam.Get();
    if (!_followCamActive)
        ShowWalls(); // every wall is visible in other views
}

void CameraController::ActivateFollowCam(Engine::BlendStyle style) {
    Activate(_followCam.Get(), {}, style, 0.3f);
}

void CameraController::ActivateShopCam() {
    Activate(_shopCam.Get(), {}, Engine::BlendStyle::EaseInOut, 0.3f);
}

void CameraController::Shake(Engine::Transform& t) {
    // A shake that interrupts another must not start from its displaced position, or the offsets
    // would add up. So the running tween is killed and the transform put back at its local origin,
    // which has to be its rest position.
    Engine::Tweens::Kill(&t);
    t.SetLocalPosition({0, 0, 0});
    Engine::Tweens::PunchLocalPosition(t, {0, 0.15f, 0}, 0.2f, 5, 1.f);
}

void CameraController::SetTapAnim(bool active) {
    if (Engine::GameObject* prompt = _tapAnim.Get())
        prompt->SetActive(active);
}

Engine::Task CameraController::BlendCallback(Engine::Action callback) {
    // The blend may not have begun right after the switch. Without this first wait the second one
    // could end at once and the callback would run before the blend.
    co_await Engine::WaitUntil([this] { return _brain && _brain->IsBlending(); });
    co_await Engine::WaitUntil([this] { return !_brain || !_brain->IsBlending(); });
    if (callback)
        callback();
}

void CameraController::ShowWalls() {
    for (auto& wall : _walls)
        if (Wall* w = wall.Get())
            w->SetRenderer(true);
    _walls.clear();
}

void CameraController::LateUpdate() {
    if (_followCamActive)
        WallCheck();
}

void CameraController::WallCheck() {
    // The counter is never reset: the first frames with the follow camera on are skipped once.
    if (++_frameCounter < 15)
        return;
    Engine::Camera* cam = Camera.Get();
    Engine::Transform* hand = _hand.Get();
    if (!cam || !hand)
        return;
    const Engine::Vector3 c = cam->GetTransform().Position();
    const Engine::Vector3 h = hand->Position();
    const Engine::Vector3 d = h - c;
    const float length = glm::length(d);
    const Engine::Vector3 dir = Engine::Math::Normalized(d);
    // The ray starts 0.5 behind the camera, so that a wall right at the camera is still met, and
    // its length grows by the same 0.5 to end at the hand. With the hand 10 away it runs from -0.5
    // for 10.5.
    Engine::Ray ray{c - 0.5f * dir, dir};
    const int hits = Engine::Physics::RaycastNonAlloc(ray, _tempHits, length + 0.5f,
                                                      Engine::LayerMask::Of(GameConstants::WallLayer));
    // Shows the walls of the previous check before hiding the current ones, so a wall no longer in
    // the way reappears. One still in the way is shown and hidden again within this call.
    ShowWalls();
    for (int i = 0; i < hits; ++i) {
        Engine::Collider* collider = _tempHits[static_cast<std::size_t>(i)].collider;
        Wall* wall = collider ? collider->GetGameObject().GetComponent<Wall>() : nullptr;
        if (!wall)
            continue; // every collider on the wall layer should carry a Wall
        wall->SetRenderer(false);
        _walls.emplace_back(wall);
    }
}

} // namespace Game::Components
