/*
 * Turns named animation messages into haptics and camera shakes: ReceiveMessage picks the handler
 * by name, and both a heavy impact and a direct shake request end in ShakeCam, which prefers the
 * camera given in SetUp over the player.
 */
#include "gameplay/StealItemAnimationModel.h"

#include "gameplay/CameraController.h"
#include "gameplay/Player.h"
#include "services/HapticManager.h"

#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>

namespace Game::Components {

using Game::Managers::HapticManager;

void StealItemAnimationModel::SetUp(bool shakeCamOnHeavyImpact, Engine::VirtualCamera* vCam) {
    _shakeCamOnHeavyImpact = shakeCamOnHeavyImpact;
    _vCam = vCam;
}

void StealItemAnimationModel::HeavyHaptic() {
    if (_shakeCamOnHeavyImpact)
        ShakeCam();
    HapticManager::HeavyImpact();
}

void StealItemAnimationModel::ContinuousHaptic(float duration) {
    HapticManager::LightImpact(duration, true);
}

void StealItemAnimationModel::ShakeCam() {
    if (Engine::VirtualCamera* cam = _vCam.Get()) {
        CameraController::Shake(cam->GetTransform());
        return;
    }
    // The counter goes up before the lookup, so a failed attempt (no scene, or no Player in its
    // container) is not repeated; later shakes without a set-up camera then do nothing.
    if (!_player && _playerLookups == 0) {
        ++_playerLookups;
        if (Engine::Scene* scene = GetGameObject().GetScene())
            _player = scene->GetContainer().TryResolve<Player>();
    }
    if (Player* player = _player.Get())
        player->CamShake();
}

bool StealItemAnimationModel::ReceiveMessage(std::string_view name, const Engine::MessageArgument& argument) {
    if (name == "HeavyHaptic")
        HeavyHaptic();
    else if (name == "ContinuousHaptic")
        ContinuousHaptic(argument.floatValue);
    else if (name == "ShakeCam")
        ShakeCam();
    else
        return false;
    return true;
}

} // namespace Game::Components
