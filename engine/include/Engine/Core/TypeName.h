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

template <class T>
const std::string& TypeName() {
    return DottedTypeName(typeid(T));
}

// Runtime (most derived) type of a polymorphic object, or the static type otherwise.
template <class T>
const std::string& TypeNameOf(const T& object) {
    return DottedTypeName(typeid(object));
}

} // namespace Engine
