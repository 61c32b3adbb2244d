#pragma once
// Names of enumeration members, for log text and for JSON. An enumeration gets
// names by a specialisation made with HALLPASS_ENUM_NAMES next to it:
//
//   HALLPASS_ENUM_NAMES(Game::Managers::GameState, {Game::Managers::GameState::LevelLoad, "LevelLoad"}, ...)

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Helpers::Utils {

template <class E>
struct EnumNames; // specialised per enumeration: static constexpr std::pair<E, std::string_view> entries[]

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The member's name; for a value that has no member, its number as text.
template <NamedEnum E> std::string EnumToString(E value) {
    for (const auto& [v, name] : EnumNames<E>::entries)
        if (v == value)
            return std::string(name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A member by name: an exact match first, then one that differs only in letter case.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (n == name)
            return v;
    for (const auto& [v, n] : EnumNames<E>::entries)
        if (EqualsIgnoreCase(n, name))
            return v;
    return std::nullopt;
}

} // namespace Helpers::Utils

#define HALLPASS_ENUM_NAMES(Enum, ...)                                                                       \
    template <> struct Helpers::Utils::EnumNames<Enum> {                                                     \
        static constexpr std::pair<Enum, std::string_view> entries[] = {__VA_ARGS__};                        \
    };
