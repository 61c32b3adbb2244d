#pragma once
// Lenient reading of enumerations in JSON documents: a value is written as its
// member name; read from a name (exact, else ignoring letter case) or a number.
// Whatever cannot be read that way (an unknown name or number, null, a value of
// another kind) becomes the enumeration's value 0 instead of failing the
// document: content naming a kind this build does not know reads as None.
// The JSON side lives in the readers (JsonConvert); this is the rule itself.

#include "foundation/EnumNames.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace Helpers::Config {

class ZephStringEnumConverter {
public:
    // A member by name, or by a whole number given as text; else value 0.
    template <Helpers::Utils::NamedEnum E> static E FromText(std::string_view text) {
        if (auto byName = Helpers::Utils::EnumFromName<E>(text))
            return *byName;
        std::int64_t n = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (ec == std::errc() && p == text.data() + text.size() && !text.empty())
            return FromNumber<E>(n);
        return static_cast<E>(0);
    }

    // The member with value `n`; a number that names no member is value 0.
    template <Helpers::Utils::NamedEnum E> static E FromNumber(std::int64_t n) {
        for (const auto& [v, name] : Helpers::Utils::EnumNames<E>::entries)
            if (static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(v)) == n)
                return v;
        return static_cast<E>(0);
    }

    // The member's name; nothing for a value that has no member.
    template <Helpers::Utils::NamedEnum E> static std::string_view NameOf(E value) {
        for (const auto& [v, name] : Helpers::Utils::EnumNames<E>::entries)
            if (v == value)
                return name;
        return {};
    }
};

} // namespace Helpers::Config
