#pragma once
// The receiver of a scripted item's animation events, on the object that
// carries the item's animator: haptics and camera shakes at the moments the
// animation marks. Events arrive from inside the animator's update.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>

namespace Engine {
class VirtualCamera;
}

namespace Game::Components {

class Player;

class StealItemAnimationModel final : public Engine::Component {
public:
    // Scene set-up: whether a heavy impact also shakes, and the camera to shake
    // (null: the player's camera target).
    void SetUp(bool shakeCamOnHeavyImpact, Engine::VirtualCamera* vCam);

    // A heavy impact (and a shake when set up so).
    void HeavyHaptic();
    // A continuous light vibration for `duration` seconds.
    void ContinuousHaptic(float duration);
    // Shakes the set-up camera, or the player's camera target (the player is looked up once).
    void ShakeCam();

    // "HeavyHaptic", "ContinuousHaptic" (its float: seconds) and "ShakeCam".
    bool ReceiveMessage(std::string_view name, const Engine::MessageArgument& argument) override;

    // Times the player was looked up (once at most), for tests.
    int PlayerLookups() const { return _playerLookups; }

private:
    bool _shakeCamOnHeavyImpact = false;
    Engine::Ref<Engine::VirtualCamera> _vCam;
    Engine::Ref<Player> _player;
    int _playerLookups = 0;
};

} // namespace Game::Components
