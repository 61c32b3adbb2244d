#pragma once
// Physics layers: every GameObject is on one layer (GameObject::Layer(), 0..31).
// Layer names are a project setting, fixed at build time (see Layers.cpp for
// the table); the collision matrix between layers belongs to each PhysicsWorld.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;

    // Index of the layer with this exact name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // Name of a layer, or "" when the layer has none (or is out of range).
    static std::string_view LayerToName(int layer);
};

// A set of layers, one bit per layer, for ray casts and collision filters.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask None() { return {0u}; }
    static constexpr LayerMask All() { return {~0u}; }
    // The one layer `layer`; an out-of-range layer gives the empty mask.
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < Layers::Count ? (1u << layer) : 0u};
    }
    // The layers with these names. An unknown name is left out, with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (Of(layer).bits & bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

} // namespace Engine
