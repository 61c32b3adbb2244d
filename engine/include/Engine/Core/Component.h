#pragma once
// Behaviour attached to a GameObject.
//
// Callbacks, and when the world makes them (see World::Step for the frame order):
//   Awake      once, when the component first belongs to an active object
//              (right after AddComponent, or when its object is first activated;
//              inside a scene build or template instantiation: after injection)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update, at the start of the next update phase
//   FixedUpdate  every physics step, after the step's trigger callbacks
//   Update     every frame
//   LateUpdate every frame, after the tweens of the frame
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, at the end of the frame in which it was destroyed
//   OnTriggerEnter/Exit  from the physics step, after the simulation, once per pair
// Tasks started on a component stop when its object is deactivated or destroyed.

#include <Engine/Core/ComponentType.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <cstdint>
#include <string_view>

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider;
class Container;

// Argument of a named message (animation events use it).
struct MessageArgument {
    float floatValue = 0.f;
    int intValue = 0;
    std::string_view stringValue;
};

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a task owned by this component; it runs at once up to its first wait.
    TaskHandle StartTask(Task task);
    // Stops a task started on this component; an empty handle is ignored.
    void StopTask(TaskHandle handle);
    void StopAllTasks();

    // Named message (an animation event, SendMessage). Return true when handled.
    virtual bool ReceiveMessage(std::string_view name, const MessageArgument& argument);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _flags |= FlagNoUpdate; }
    virtual void LateUpdate() { _flags |= FlagNoLateUpdate; }
    virtual void FixedUpdate() { _flags |= FlagNoFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class Container;
    template <class T> friend T* ComponentCast(Component* component);

    enum : std::uint8_t {
        FlagNoUpdate = 1, // the default Update ran: skip it from now on
        FlagNoLateUpdate = 2,
        FlagNoFixedUpdate = 4,
    };

    GameObject* _gameObject = nullptr;
    std::uint32_t _listIndex = 0; // position in the world's component list
    std::uint8_t _flags = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not
    bool _destroyQueued = false;
    bool _injected = false; // received its injection; never twice
    // Injection thunk set by AddComponent<T>: calls T's OnInject/OnInstaller if it has one.
    void (*_injector)(Component&, Container&) = nullptr;
    std::uint32_t _typeId = 0; // Detail::ComponentTypeId of the concrete class; 0 when unknown
};

template <class T> T* ComponentCast(Component* component) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        if (!component)
            return nullptr;
        const std::uint32_t id = component->_typeId;
        if (id == Detail::ComponentTypeId<T>())
            return static_cast<T*>(component);
        if constexpr (std::is_final_v<T>) {
            if (id != 0)
                return nullptr;
        }
        if (id == 0)
            return dynamic_cast<T*>(component);
        std::vector<std::ptrdiff_t>& table = Detail::ComponentCastTable<T>();
        if (id >= table.size())
            table.resize(id + 1, Detail::kCastUnknown);
        std::ptrdiff_t& offset = table[id];
        if (offset == Detail::kCastUnknown) {
            T* cast = dynamic_cast<T*>(component);
            offset =
                cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : Detail::kCastNone;
        }
        if (offset == Detail::kCastNone)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

} // namespace Engine
