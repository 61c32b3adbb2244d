/*
 * Owns the components of an object and passes active state down the hierarchy. Each object is
 * built with its Transform as the first component; later ones are stored here and then announced
 * to the world. An object is active in the hierarchy only if it and all its ancestors are, so
 * SetActive recomputes the state and walks down, telling the world about each object that changed.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace Engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World* world = World::Current();
    if (!world)
        throw std::logic_error("GameObject::Create needs a live World; create one first");
    return world->CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(World& world, std::string name) : _name(std::move(name)), _world(&world) {
    // The Transform does not go through AttachComponent, so its owner, type id and lifecycle flags
    // are set by hand.
    auto t = std::unique_ptr<Transform>(new Transform());
    _transform = t.get();
    t->_gameObject = this;
    t->_typeId = Detail::ComponentTypeId<Transform>();
    t->_awoken = true;
    t->_started = true;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the Transform (first) last.
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    // Stored before the world hears of it, so the component can already be found on its object.
    _components.push_back(std::move(component));
    _world->AttachComponent(*this, c);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    Transform* parent = _transform->Parent();
    // A root has no parent to hold it back and counts as having an active one.
    UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // With no change here nothing below can change either, so the whole subtree is skipped.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    if (now)
        _world->OnObjectBecameActive(*this);
    else
        _world->OnObjectBecameInactive(*this);
    // Callbacks may have re-parented or destroyed children: walk a copy, on the
    // stack for the usual handful, so that showing and hiding allocates nothing.
    const std::vector<Transform*>& live = _transform->Children();
    constexpr std::size_t InlineChildren = 16;
    std::array<Transform*, InlineChildren> few{};
    std::vector<Transform*> many;
    const std::size_t count = live.size();
    Transform* const* children = few.data();
    if (count > InlineChildren) {
        many = live;
        children = many.data();
    } else {
        std::copy(live.begin(), live.end(), few.begin());
    }
    for (std::size_t i = 0; i < count; ++i) {
        Transform* child = children[i];
        // A child that a callback moved elsewhere no longer takes its state from this object.
        if (child->Parent() != _transform)
            continue;
        // Reads the member, not now, because a callback may have switched this object again.
        child->GetGameObject().UpdateActiveInHierarchy(_activeInHierarchy);
    }
}

// The first active component that accepts the message ends the search. Walking by index lets a
// handler add components, which may reallocate the vector.
bool GameObject::SendMessage(std::string_view name, const MessageArgument& argument) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->IsActiveAndEnabled() && c->ReceiveMessage(name, argument))
            return true;
    }
    return false;
}

// Null is ignored; the world carries out the destruction.
void Destroy(GameObject* object) {
    if (object)
        object->GetWorld().Destroy(*object);
}

void Destroy(Component* component) {
    if (component)
        component->GetWorld().Destroy(*component);
}

} // namespace Engine
