#pragma once
// The bag animation: an animated hand that the player's hand follows, animated
// copies of the items, the bag, and a close-up camera. One animator plays a bag
// animation per item kind (chosen by "item_type"; 0 is the generic one used for
// items carried in the grip pose), started by the trigger "steal". Two events
// of each animation call PlacedInBag (the item enters the bag) and AnimEnded.

#include "foundation/ZephEvent.h"
#include "level/ItemType.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <vector>

namespace Engine {
class Animator;
class VirtualCamera;
} // namespace Engine

namespace Game::Components {

class AnimatedItem;
class CameraController;
class HandRig;

class StealAnimationsHandler : public Engine::Component {
public:
    // Scene set-up.
    void SetUp(Components::HandRig& handRig, Engine::VirtualCamera& vcam, Engine::GameObject& bag);
    // Collects every AnimatedItem below the handler (done once the set-up is built).
    void Cache();

    void OnInject(CameraController& cameraController);

    // The animated copy of that kind, or null when there is none.
    Engine::Transform* GetItem(Level::ItemType type) const;
    // Chooses the bag animation ("item_type" 0 when `generic`, else the kind's
    // number), fires "steal", and advances the disabled animator by one frame so
    // that its rig takes that animation's first pose at once.
    void MakeTransition(Level::ItemType type, bool generic);
    // Plays the chosen animation: animator on, close-up camera (ease-in-out, 0.3 s), bag shown.
    void PlayAnim();
    // Animation event: the item enters the bag.
    void PlacedInBag();
    // Animation event: the end. Bag hidden, animator off, follow camera back.
    void AnimEnded();

    bool ReceiveMessage(std::string_view name, const Engine::MessageArgument& argument) override;

    Engine::Ref<Components::HandRig> HandRig;
    Helpers::Utils::ZephEvents::ZephEvent<> PlacedInBagEvent;
    Helpers::Utils::ZephEvents::ZephEvent<> AnimEndedEvent;

    Engine::Animator* Animator() const { return _animator.Get(); }
    Engine::VirtualCamera* CloseUpCamera() const { return _vcam.Get(); }
    Engine::GameObject* Bag() const { return _bag.Get(); }

private:
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::VirtualCamera> _vcam;
    Engine::Ref<Engine::GameObject> _bag;
    std::vector<Engine::Ref<AnimatedItem>> _items;
    Engine::Ref<CameraController> _cameraController;
};

} // namespace Game::Components
