/*
 * Resolves services by key and injects them into components. A lookup climbs from a container
 * through its parents to the nearest binding, and a factory runs on first use, after which its
 * instance is reused. Component injection runs the injector stored in the component against this
 * container and reports failures to the log.
 */
#include <Engine/Composition/Container.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/TypeName.h>
#include <algorithm>

namespace Engine {

Container::Container(Container* parent, std::string name) : _parent(parent), _name(std::move(name)) {}

Container::~Container() {
    // Bindings go first, then the made objects from newest to oldest. A dependency resolved inside
    // a factory is stored before the object that asked for it, so it outlives that object.
    _bindings.clear();
    while (!_owned.empty())
        _owned.pop_back();
}

// Replacing a binding drops its own share of the instance, but what a factory has already made
// stays in _owned until the container goes.
void Container::AddBinding(const void* key, const std::string& typeName, void* instance,
                           std::shared_ptr<void> owned, Binding::Factory factory) {
    if (FindLocal(key)) {
        // Rebinding replaces: the latest binding wins, as a test or a tool expects when it swaps a service.
        std::erase_if(_bindings, [&](const Binding& b) { return b.key == key; });
    }
    Binding b;
    b.key = key;
    b.typeName = typeName;
    b.instance = instance;
    b.owned = std::move(owned);
    b.factory = std::move(factory);
    _bindings.push_back(std::move(b));
}

Container::Binding* Container::FindLocal(const void* key) {
    for (auto& b : _bindings)
        if (b.key == key)
            return &b;
    return nullptr;
}

// Returns null if no container in the chain has the key.
void* Container::ResolveKey(const void* key) {
    for (Container* c = this; c; c = c->_parent) {
        Binding* b = c->FindLocal(key);
        if (!b)
            continue;
        if (!b->instance && b->factory) {
            // Set while the factory runs: if A needs B and B needs A, the second request for A
            // ends here instead of recursing forever.
            if (b->creating)
                throw InjectionError("Circular dependency while creating " + b->typeName + " in " + c->_name +
                                     "; break the cycle by resolving one side later.");
            b->creating = true;
            // The factory may resolve (and so add) further bindings: keep the key, not the pointer.
            Binding::Factory factory = b->factory;
            const std::string typeName = b->typeName;
            Binding::Made made;
            try {
                // Gets the container that holds the binding, not the one asked, so a parent's
                // service cannot pick up a child's bindings.
                made = factory(*c);
            } catch (...) {
                // Cleared on failure, so that a later resolve can try again and is not mistaken
                // for a cycle.
                if (Binding* again = c->FindLocal(key))
                    again->creating = false;
                throw;
            }
            Binding* again = c->FindLocal(key);
            if (!again)
                throw InjectionError("The binding of " + typeName + " vanished while it was created");
            again->creating = false;
            again->instance = made.instance;
            c->_owned.push_back(made.owned);
            return again->instance;
        }
        return b->instance;
    }
    return nullptr;
}

void Container::ResolveRoots() {
    // Binding order; a factory may add bindings, so walk by index.
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        if (!_bindings[i].instance && _bindings[i].factory)
            ResolveKey(_bindings[i].key);
    }
}

void Container::InjectComponent(Component& component) {
    if (component._injected || !component._injector)
        return;
    // Set before the injector runs, so a failed injection is not repeated.
    component._injected = true;
    try {
        component._injector(component, *this);
    } catch (const std::exception& e) {
        Log::Error("Injection of " + TypeNameOf(component) + " on \"" + component.GetGameObject().Name() +
                       "\" failed: " + e.what(),
                   &component.GetGameObject());
    }
}

// Parents are injected before their children.
void Container::InjectTree(GameObject& root) {
    for (auto& c : root.Components())
        InjectComponent(*c);
    for (Transform* child : root.GetTransform().Children())
        InjectTree(child->GetGameObject());
}

} // namespace Engine
