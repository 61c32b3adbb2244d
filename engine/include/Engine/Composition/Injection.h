#pragma once
// Calling a class's injection method with resolved collaborators. Included by
// Container.h and GameObject.h; not meant to be included alone.

#include <Engine/Composition/Container.h>
#include <tuple>
#include <type_traits>

namespace Engine {
namespace Detail {

template <class M> struct MemberArgs;
template <class C, class R, class... A> struct MemberArgs<R (C::*)(A...)> { using Args = std::tuple<A...>; };

template <class T>
concept HasOnInject = requires {
    &T::OnInject;
};
template <class T>
concept HasOnInstaller = requires {
    &T::OnInstaller;
};

template <class T> constexpr bool HasInjectionMethod() {
    return HasOnInject<T> || HasOnInstaller<T>;
}

// Resolves one parameter: a reference or a pointer to a bound type.
template <class P> decltype(auto) ResolveParameter(Container& c) {
    if constexpr (std::is_pointer_v<P>) {
        using Base = std::remove_cv_t<std::remove_pointer_t<P>>;
        return static_cast<P>(&c.Resolve<Base>());
    } else {
        static_assert(std::is_reference_v<P>,
                      "injection parameters are references or pointers to bound types");
        using Base = std::remove_cvref_t<P>;
        return static_cast<P>(c.Resolve<Base>());
    }
}

template <class T, class M, class... A>
void CallInjection(T& object, M method, Container& c, std::tuple<A...>*) {
    // Resolve every argument before the call, in parameter order.
    std::tuple<A...> args{ResolveParameter<A>(c)...};
    std::apply([&](auto&&... a) { (object.*method)(std::forward<decltype(a)>(a)...); }, std::move(args));
}

template <class T> void InjectObject(T& object, Container& c) {
    if constexpr (HasOnInject<T>) {
        auto method = &T::OnInject;
        using Args = typename MemberArgs<decltype(method)>::Args;
        CallInjection(object, method, c, static_cast<Args*>(nullptr));
    } else if constexpr (HasOnInstaller<T>) {
        auto method = &T::OnInstaller;
        using Args = typename MemberArgs<decltype(method)>::Args;
        CallInjection(object, method, c, static_cast<Args*>(nullptr));
    }
}

template <class T> void InjectThunk(Component& component, Container& c) {
    InjectObject(static_cast<T&>(component), c);
}

} // namespace Detail

template <class T> void Container::Inject(T& object) {
    Detail::InjectObject(object, *this);
}

} // namespace Engine
