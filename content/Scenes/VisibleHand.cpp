/*
 * Builds the hand from the outside in: a placed and scaled root with the rig, the model below it,
 * and an accessory holder below the model, so that scale and movement reach all of them.
 */
#include "Scenes/VisibleHand.h"

#include "gameplay/HandAccessoryParent.h"
#include "gameplay/HandRig.h"

namespace Content::Scenes {

VisibleHand BuildVisibleHand(Engine::Transform& parent, const std::string& name, Engine::Vector3 position) {
    VisibleHand hand;
    hand.root = &Engine::GameObject::Create(name, &parent);
    hand.root->GetTransform().SetLocalPosition(position);
    hand.root->GetTransform().SetLocalScale(Engine::Vector3(HandScale));
    hand.rig = &hand.root->AddComponent<Game::Components::HandRig>();
    hand.model = Content::Models::BuildHand(hand.root->GetTransform(), true);
    // Keeps the model's joint order, so an index means the same joint in both lists.
    for (Engine::Transform* joint : hand.model.joints)
        hand.rig->RigTransforms.emplace_back(joint);
    Engine::GameObject& accessories =
        Engine::GameObject::Create("Accessories", &hand.model.root->GetTransform());
    hand.accessories = &accessories.AddComponent<Game::Components::HandAccessoryParent>();
    return hand;
}

} // namespace Content::Scenes
