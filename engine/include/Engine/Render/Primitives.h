#pragma once
// Meshes built from primitives, centred on the origin, and merged parts.
// Sizes are world units; `segments` counts divisions around, `rings` along.
// The default divisions suit the game's low-poly look on phones: every
// triangle costs, on a phone's GPU as on the software renderer.

#include <Engine/Render/Mesh.h>
#include <vector>

namespace Engine::Render::Primitives {

MeshPtr Box(Vector3 size = {1, 1, 1});
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
MeshPtr RoundedBox(Vector3 size, float radius, int segments = 2);
MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
// Along y, from −height/2 to +height/2, with caps.
MeshPtr Cylinder(float radius = 0.5f, float height = 1.f, int segments = 16);
// Base at −height/2, tip at +height/2.
MeshPtr Cone(float radius = 0.5f, float height = 1.f, int segments = 16);
// Along y; `height` is the full height including both half-spheres.
MeshPtr Capsule(float radius = 0.5f, float height = 2.f, int segments = 16, int rings = 4);
// In the xz plane around y.
MeshPtr Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 24, int sides = 8);
// In the xz plane facing +y.
MeshPtr Plane(float width = 1.f, float depth = 1.f);

struct Part {
    MeshPtr mesh;
    Matrix4 transform{1.f}; // where the part sits in the merged mesh
    int materialSlot = 0;   // the sub-mesh of the merged mesh it joins
};
// One mesh from parts; parts with the same slot share a sub-mesh.
MeshPtr Merge(const std::vector<Part>& parts, std::string name = "Merged");

} // namespace Engine::Render::Primitives
