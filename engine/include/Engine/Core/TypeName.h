#pragma once
// Readable type names for log lines and error messages, in dotted form:
// Game::Managers::GameStateManager reads "Game.Managers.GameStateManager".

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// Dotted full name of a type from its type_info. Cached; the first call per type allocates.
const std::string& DottedTypeName(const std::type_info& type);

namespace Detail {
// "Game::UI::ButtonBase" from a compiler's signature text of TypeNameOfSignature<T>().
std::string DottedFromSignature(std::string_view signature);
template <class T> constexpr std::string_view Signature() {
#if defined(__clang__) || defined(__GNUC__)
    return __PRETTY_FUNCTION__;
#else
    return __FUNCSIG__;
#endif
}
} // namespace Detail

// The dotted name of a type, known at compile time: works for declared but
// incomplete types too (container messages name collaborators that way).
template <class T> const std::string& TypeName() {
    static const std::string name = Detail::DottedFromSignature(Detail::Signature<T>());
    return name;
}

// Runtime (most derived) type of a polymorphic object, or the static type otherwise.
template <class T> const std::string& TypeNameOf(const T& object) {
    return DottedTypeName(typeid(object));
}

} // namespace Engine
