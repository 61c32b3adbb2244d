#pragma once
// Pictures of models drawn on the CPU: the mesh renderers below a root, seen
// through an orthographic camera, lit like the scene, with a dark ink line
// round the silhouette, into sprite pixels with a transparent background.
// Needs no GL, so pictures made from models (shop icons and the like) exist in
// headless runs and tests as in a window. Cost: about width × height ×
// supersample² depth tests plus the triangles' area; meant for start-up, not
// for every frame.

#include <Engine/Core/Math.h>
#include <Engine/Render/Renderer.h>
#include <Engine/Render/Sprites.h>

namespace Engine {
class Transform;
}

namespace Engine::Render {

struct SnapshotSettings {
    int width = 256, height = 256;           // pixels of the picture
    int supersample = 2;                     // samples per pixel along each axis (anti-aliasing)
    Vector3 eye{0.f, 0.f, -1.f};             // camera position, world space
    Quaternion rotation{1.f, 0.f, 0.f, 0.f}; // camera rotation; it looks along its +Z, +Y up
    float viewHeight = 1.f;                  // metres seen from the bottom to the top edge
    Lighting lighting;
    Color ink = Color(0.16f, 0.11f, 0.1f, 1.f); // the silhouette line
    float inkWidth = 2.f;                       // pixels of the picture; 0: no line
};

// Draws the enabled mesh renderers of active objects at and below `root`.
SpritePixels Snapshot(const Transform& root, const SnapshotSettings& settings);

} // namespace Engine::Render
