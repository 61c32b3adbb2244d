#pragma once
// The composition container: who gets which collaborator.
//
// A container per scene, whose parent is the application-wide one. Bindings are
// declared by the scene's installer; nothing is created while binding. Then
// ResolveRoots() creates the eagerly bound single instances in binding order
// (each receiving its injection), and the scene's components are injected.
// A class receives its collaborators once, through its one injection method
// `OnInject(...)` or `OnInstaller(...)`, whose parameters (references or
// pointers to bound types) the container resolves, looking in its parents when
// it has no binding of its own.

#include <Engine/Core/TypeName.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class GameObject;
class Component;
class Scene;
class Transform;

// Raised when a collaborator cannot be resolved; the message names what is missing and how to bind it.
class InjectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {
template <class T> const void* TypeKey() {
    static const char key = 0;
    return &key;
}
} // namespace Detail

class Container {
public:
    explicit Container(Container* parent = nullptr, std::string name = "container");
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return _parent; }
    const std::string& Name() const { return _name; }

    // Binds an existing object (a scene component or a service owned elsewhere) as T.
    template <class T> void BindInstance(T& instance) {
        AddBinding(Detail::TypeKey<T>(), TypeName<T>(), &instance, nullptr, {});
    }

    // Binds one instance of Impl as T, created at ResolveRoots (or when first
    // resolved before that) with its default constructor, then injected.
    template <class T, class Impl = T> void BindSingle() {
        BindSingle<T>([](Container&) { return std::make_unique<Impl>(); });
    }
    // As above, created by `factory(container)`, which returns std::unique_ptr<Impl>.
    template <class T, class F> void BindSingle(F factory) {
        using Made = typename std::invoke_result_t<F, Container&>::element_type;
        static_assert(std::is_convertible_v<Made*, T*>, "the factory must make a T");
        Binding::Factory make = [factory = std::move(factory)](Container& c) -> Binding::Made {
            std::unique_ptr<Made> obj = factory(c);
            Made* raw = obj.get();
            T* asT = raw;
            c.Inject(*raw);
            return {static_cast<void*>(asT), std::shared_ptr<void>(std::move(obj))};
        };
        AddBinding(Detail::TypeKey<T>(), TypeName<T>(), nullptr, nullptr, std::move(make));
    }

    // Binds the first T component found in `scene`'s object tree, inactive objects
    // included. Missing: an InjectionError naming the scene and the type.
    template <class T> T& BindFromScene(Scene& scene);

    // Creates the eagerly bound single instances that do not exist yet, in binding order.
    void ResolveRoots();

    template <class T> T* TryResolve() { return static_cast<T*>(ResolveKey(Detail::TypeKey<T>())); }
    template <class T> T& Resolve() {
        if (T* t = TryResolve<T>())
            return *t;
        throw InjectionError("Nothing is bound as " + TypeName<T>() + " in " + _name +
                             " or its parents; bind it in the scene's installer.");
    }

    // Calls the object's injection method, if it has one, with resolved collaborators.
    template <class T> void Inject(T& object);
    // Injects every component in the tree below `root`, inactive objects included,
    // in depth-first order. A component whose injection fails is logged and skipped.
    void InjectTree(GameObject& root);
    void InjectComponent(Component& component);

    // Instantiates a template: `build(parent)` makes a fresh object tree and
    // returns its root or one of its root's components. The new tree is injected
    // before any of its components receives Awake.
    template <class Build> decltype(auto) Instantiate(Build&& build, Transform* parent = nullptr);

private:
    struct Binding {
        struct Made {
            void* instance;
            std::shared_ptr<void> owned;
        };
        using Factory = std::function<Made(Container&)>;
        const void* key;
        std::string typeName;
        void* instance = nullptr;
        std::shared_ptr<void> owned;
        Factory factory;
        bool creating = false;
    };

    void AddBinding(const void* key, const std::string& typeName, void* instance, std::shared_ptr<void> owned,
                    Binding::Factory factory);
    void* ResolveKey(const void* key);
    Binding* FindLocal(const void* key);

    Container* _parent;
    std::string _name;
    std::vector<Binding> _bindings; // in binding order
    // Objects owned by this container, destroyed in reverse order of creation.
    std::vector<std::shared_ptr<void>> _owned;
};

} // namespace Engine

#include <Engine/Composition/Injection.h>
