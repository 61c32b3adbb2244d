#pragma once
// Mesh shapes the engine's primitives do not offer, for the models: surfaces of
// revolution (cups, cones, bottles), tubes swept along a path (handles, rings,
// cords), convex prisms (wedges, signs) and extruded ring sectors (letters,
// arcs). Sizes in metres; every builder gives outward normals and lets
// FixWinding order the corners.

#include <Engine/Render/Mesh.h>
#include <span>
#include <vector>

namespace Content::Models::Shapes {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Render::MeshPtr;

// Surface of revolution about +Y. `profile` holds (radius, height) points; walk
// it so the outside lies to the right (up the outer wall, inwards over the top,
// down an inner wall). Where two segments meet at more than `creaseDegrees` the
// edge stays sharp; below it the shading is smooth. Points on the axis close the shape.
MeshPtr Lathe(std::span<const Vector2> profile, int segments = 16, float creaseDegrees = 40.f);

// A round tube along `path` (at least two points), `radius` at every point, or
// `radii` point by point when given (same count as `path`). `closed` joins the
// last point to the first; open tubes get flat end caps when `caps`.
MeshPtr Sweep(std::span<const Vector3> path, float radius, int sides = 8, bool closed = false,
              bool caps = true, std::span<const float> radii = {});

// A convex outline in the XY plane (any winding) extruded along Z from −depth/2 to +depth/2.
MeshPtr Prism(std::span<const Vector2> outline, float depth);

// A flat ring sector in the XY plane, from `fromDegrees` to `toDegrees` (0 along
// +X, growing towards +Y), extruded along Z from −depth/2 to +depth/2.
MeshPtr RingSector(float innerRadius, float outerRadius, float fromDegrees, float toDegrees, float depth,
                   int segments = 16);

// Points on a circular arc in the XY plane, centred on the origin (angles as RingSector).
std::vector<Vector3> ArcPoints(float radius, float fromDegrees, float toDegrees, int segments);

} // namespace Content::Models::Shapes
