/*
 * Runs the bag animation from the choice of an item kind to the report of its end. OnInject leaves
 * the animator and the close-up camera off, so SetUp has to come first. MakeTransition then picks
 * the animation and poses the rig while the animator is still off, and PlayAnim lets it run. The
 * messages PlacedInBag and AnimEnded come in through ReceiveMessage and go out as events to
 * whoever moves the real hand.
 */
#include "gameplay/StealAnimationsHandler.h"

#include "gameplay/AnimatedItem.h"
#include "gameplay/CameraController.h"
#include "gameplay/HandRig.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>

namespace Game::Components {
namespace {
const int ItemTypeId = Engine::Animator::StringToHash("item_type");
const int StealId = Engine::Animator::StringToHash("steal");
} // namespace

void StealAnimationsHandler::SetUp(Components::HandRig& handRig, Engine::VirtualCamera& vcam,
                                   Engine::GameObject& bag) {
    HandRig = &handRig;
    _vcam = &vcam;
    _bag = &bag;
}

void StealAnimationsHandler::Cache() {
    _items.clear();
    for (AnimatedItem* item : GetGameObject().GetComponentsInChildren<AnimatedItem>(true))
        _items.emplace_back(item);
}

void StealAnimationsHandler::OnInject(CameraController& cameraController) {
    _cameraController = &cameraController;
    _animator = GetGameObject().GetComponent<Engine::Animator>();
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
    if (Engine::VirtualCamera* vcam = _vcam.Get())
        vcam->GetGameObject().SetActive(false);
}

// Goes through the copies in the order Cache found them, so with two of one kind the first wins.
Engine::Transform* StealAnimationsHandler::GetItem(Level::ItemType type) const {
    for (auto& item : _items)
        if (AnimatedItem* i = item.Get(); i && i->Type == type)
            return &i->GetTransform();
    return nullptr;
}

void StealAnimationsHandler::MakeTransition(Level::ItemType type, bool generic) {
    Engine::Animator* animator = _animator.Get();
    if (!animator)
        return;
    animator->SetInteger(ItemTypeId, generic ? 0 : static_cast<int>(type));
    animator->SetTrigger(StealId);
    // A disabled animator is not advanced by the engine. Without this manual step the rig would
    // keep its old pose, and StealBehaviour reads the rig's transform to work out where the hand
    // must go.
    animator->Update(Engine::Time::DeltaTime());
}

void StealAnimationsHandler::PlayAnim() {
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(true);
    if (CameraController* cc = _cameraController.Get())
        cc->Activate(_vcam.Get(), {}, Engine::BlendStyle::EaseInOut, 0.3f);
    if (Engine::GameObject* bag = _bag.Get())
        bag->SetActive(true);
}

void StealAnimationsHandler::PlacedInBag() {
    PlacedInBagEvent.SafeInvoke();
}

void StealAnimationsHandler::AnimEnded() {
    if (Engine::GameObject* bag = _bag.Get())
        bag->SetActive(false);
    if (Engine::Animator* animator = _animator.Get())
        animator->SetEnabled(false);
    if (CameraController* cc = _cameraController.Get())
        cc->ActivateFollowCam(Engine::BlendStyle::EaseInOut);
    // Raised last, so a listener finds the bag hidden, the animator off and the follow camera
    // already asked for.
    AnimEndedEvent.SafeInvoke();
}

bool StealAnimationsHandler::ReceiveMessage(std::string_view name, const Engine::MessageArgument&) {
    if (name == "PlacedInBag") {
        PlacedInBag();
        return true;
    }
    if (name == "AnimEnded") {
        AnimEnded();
        return true;
    }
    return false;
}

} // namespace Game::Components
