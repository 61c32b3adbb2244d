#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>

#include <stdexcept>

namespace Engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
    World* world = World::Current();
    if (!world)
        throw std::logic_error("GameObject::Create needs a live World; create one first");
    return world->CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(World& world, std::string name) : _name(std::move(name)), _world(&world) {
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
    _components.push_back(std::move(component));
    _world->AttachComponent(*this, c);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    Transform* parent = _transform->Parent();
    UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    if (now)
        _world->OnObjectBecameActive(*this);
    else
        _world->OnObjectBecameInactive(*this);
    // Callbacks may have re-parented or destroyed children: walk a copy.
    const std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children) {
        if (child->Parent() != _transform)
            continue;
        child->GetGameObject().UpdateActiveInHierarchy(_activeInHierarchy);
    }
}

bool GameObject::SendMessage(std::string_view name, const MessageArgument& argument) {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->IsActiveAndEnabled() && c->ReceiveMessage(name, argument))
            return true;
    }
    return false;
}

void Destroy(GameObject* object) {
    if (object)
        object->GetWorld().Destroy(*object);
}

void Destroy(Component* component) {
    if (component)
        component->GetWorld().Destroy(*component);
}

} // namespace Engine
