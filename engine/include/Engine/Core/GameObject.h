#pragma once
// A scene object: a name, a layer, an active flag, a Transform and components.
// Objects are created by the world (GameObject::Create) and owned by it.

#include <Engine/Core/Component.h>
#include <Engine/Core/Transform.h>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Scene;
class Container;

namespace Detail {
template <class T> void InjectThunk(Component& c, Container& container);
template <class T> constexpr bool HasInjectionMethod();
} // namespace Detail

class GameObject final : public Object {
public:
    // Creates an object in the current world's active scene, under `parent` when given.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Physics layer, 0..31.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activating calls Awake (first time) and OnEnable on the components that become
    // active; deactivating calls OnDisable and stops their tasks.
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    World& GetWorld() const { return *_world; }
    Scene* GetScene() const { return _scene; }
    // Destroy has been called; the object goes at the end of the frame.
    bool IsDestroyQueued() const { return _destroyQueued; }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        static_assert(!std::is_same_v<T, Transform>, "every object already has a Transform");
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& ref = *owned;
        ref._typeId = Detail::ComponentTypeId<T>();
        if constexpr (Detail::HasInjectionMethod<T>())
            ref._injector = &Detail::InjectThunk<T>;
        AttachComponent(std::move(owned));
        return ref;
    }

    // First component of kind T on this object, or null.
    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()))
                return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()))
                out.push_back(t);
    }
    // This object, then its descendants depth first; inactive ones only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Calls ReceiveMessage on every component until one handles it. Returns whether one did.
    bool SendMessage(std::string_view name, const MessageArgument& argument = {});

private:
    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string name);
    void AttachComponent(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string _name;
    World* _world = nullptr;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::uint32_t _listIndex = 0; // position in the world's object list
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
};

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (auto* t = GetComponent<T>())
        return t;
    for (Transform* child : _transform->Children())
        if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void Run(const GameObject& go, bool inactive, std::vector<T*>& o) {
            if (!inactive && !go.ActiveInHierarchy())
                return;
            go.GetComponents(o);
            for (Transform* child : go.GetTransform().Children())
                Run(child->GetGameObject(), inactive, o);
        }
    };
    Walk::Run(*this, includeInactive, out);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->Parent())
        if (auto* c = t->GetGameObject().GetComponent<T>())
            return c;
    return nullptr;
}

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) {
    Destroy(&object);
}

} // namespace Engine

#include <Engine/Composition/Injection.h>
