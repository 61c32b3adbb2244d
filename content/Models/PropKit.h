#pragma once
// Shared by the prop builders (Props*.cpp): a prop's finishing (its measured
// box), a one-mesh prop, tubes, and each room's table of builders by name.
// Props.cpp looks names up across the tables.

#include "Kit.h"
#include "Models.h"
#include "Palette.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Content::Models::PropBuilders {

// The model of a finished prop tree: its renderers and the box around them.
PropModel Finish(Engine::GameObject& root);
// One renderer on the prop's root drawing a cached mesh.
PropModel Single(Engine::Transform& parent, const std::string& name, const Kit::MaterialSet& materials,
                 const std::function<Kit::MeshPtr()>& build);
// A round tube between two points.
void Tube(Kit::MeshBuilder& b, Engine::Vector3 from, Engine::Vector3 to, float radius,
          const Kit::Paint& paint);

// A small deterministic sequence (books on a shelf, clutter): the same room every run.
struct Lcg {
    std::uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

struct PropEntry {
    std::string_view name;
    PropModel (*build)(Engine::Transform&);
};

// Each room's props, by file.
std::span<const PropEntry> ClassroomProps(); // Props.cpp
std::span<const PropEntry> ToiletProps();    // PropsToilet.cpp
std::span<const PropEntry> HallProps();      // PropsHalls.cpp: corridor and locker room
std::span<const PropEntry> OfficeProps();    // PropsOffice.cpp
std::span<const PropEntry> GymProps();       // PropsGym.cpp
std::span<const PropEntry> OutdoorProps();   // PropsOutdoor.cpp

} // namespace Content::Models::PropBuilders
