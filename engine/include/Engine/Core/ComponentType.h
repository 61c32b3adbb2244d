#pragma once
// Component lookup by class without a dynamic_cast per component: every
// component carries the number of its own class (set by AddComponent), and each
// class asked for keeps a table, per concrete class number, of whether such a
// component is one and at which offset its T part lies. The first lookup of a
// pair of classes fills the entry with one dynamic_cast; later ones read it.
// Lookups are made from the main thread, like everything else on objects.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;

namespace Detail {

// Numbers from 1 up; 0 is "not set".
std::uint32_t NextComponentTypeId();

template <class T> std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

// Per asked-for class T, indexed by concrete class number.
template <class T> std::vector<std::ptrdiff_t>& ComponentCastTable() {
    static std::vector<std::ptrdiff_t> table;
    return table;
}

inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kCastNone = PTRDIFF_MIN + 1;

} // namespace Detail

// `component` as a T, or null when it is not one.
template <class T> T* ComponentCast(Component* component);

} // namespace Engine
