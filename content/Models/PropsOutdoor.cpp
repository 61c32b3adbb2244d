// The parking lot under the open sky: the fence that stands for its walls, a
// parked car, the bus stop, painted bays, lamp posts and trees.
//
//   furniture     Car, BusStop, LampPost, Tree
//   on the floor  ParkingBays, four bays of 2.6 x 5 m; Sidewalk, 4 x 1.6 m of paving
//                 with its kerb; Crossing, zebra stripes across a 4 m lane (all flat:
//                 not obstacles)

#include "PropKit.h"
#include "Shapes.h"

#include <Engine/Core/Log.h>
#include <array>
#include <cmath>

namespace Content::Models {

using namespace Palette;
using namespace PropBuilders;
using Engine::Vector2;
using Engine::Vector3;
using Kit::MeshBuilder;
namespace Prim = Engine::Render::Primitives;

namespace {

PropModel Car(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(CarRed), Lit(CarGlass), Lit(Tyre),    Lit(Chrome),
                                            Lit(Yellow), Lit(RedDark),  Lit(Graphite)};
    return Single(parent, "Car", materials, [] {
        MeshBuilder b(materials);
        // A small rounded hatchback, its nose towards +Z: 3.6 m long, 1.7 m wide.
        constexpr float w = 1.7f, l = 3.6f;
        b.Rounded({w, 0.6f, l}, 0.22f, {0, 0.62f, 0}, Lit(CarRed));
        b.Rounded({w - 0.12f, 0.55f, 2.0f}, 0.2f, {0, 1.12f, -0.35f}, Lit(CarRed));
        // Windows: the windscreen, the rear one and the sides.
        b.Box({w - 0.3f, 0.42f, 0.04f}, {0, 1.12f, 0.66f}, Lit(CarGlass), {-28, 0, 0});
        b.Box({w - 0.3f, 0.4f, 0.04f}, {0, 1.12f, -1.36f}, Lit(CarGlass), {20, 0, 0});
        for (float x : {-1.f, 1.f}) {
            b.Box({0.04f, 0.36f, 0.8f}, {x * (w * 0.5f - 0.055f), 1.14f, 0.05f}, Lit(CarGlass));
            b.Box({0.04f, 0.36f, 0.7f}, {x * (w * 0.5f - 0.055f), 1.14f, -0.85f}, Lit(CarGlass));
            for (float z : {1.15f, -1.15f}) {
                b.Cylinder(0.32f, 0.24f, {x * (w * 0.5f - 0.1f), 0.32f, z}, Lit(Tyre), {0, 0, 90}, 18);
                b.Cylinder(0.18f, 0.25f, {x * (w * 0.5f - 0.1f), 0.32f, z}, Lit(Chrome), {0, 0, 90}, 14);
            }
            b.Rounded({0.3f, 0.14f, 0.05f}, 0.04f, {x * 0.55f, 0.72f, l * 0.5f + 0.005f}, Lit(Yellow));
            b.Rounded({0.26f, 0.12f, 0.05f}, 0.04f, {x * 0.58f, 0.78f, -l * 0.5f - 0.005f}, Lit(RedDark));
            b.Rounded({0.06f, 0.03f, 0.2f}, 0.012f, {x * (w * 0.5f + 0.01f), 0.92f, 0.1f}, Lit(Chrome));
        }
        b.Rounded({w + 0.04f, 0.14f, 0.16f}, 0.05f, {0, 0.4f, l * 0.5f - 0.04f}, Lit(Graphite));
        b.Rounded({w + 0.04f, 0.14f, 0.16f}, 0.05f, {0, 0.4f, -l * 0.5f + 0.04f}, Lit(Graphite));
        b.Box({0.5f, 0.12f, 0.02f}, {0, 0.42f, l * 0.5f + 0.05f}, Lit(Chrome));
        return b.Build("Car");
    });
}

PropModel BusStop(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(ShelterGreen), Glass(Color(0.75f, 0.9f, 1.f, 0.35f)),
                                            Lit(BenchWood),    Lit(White),
                                            Lit(SignBlue),     Lit(Yellow)};
    return Single(parent, "BusStop", materials, [] {
        MeshBuilder b(materials);
        // A shelter open to the front (+Z): glass back and sides, a roof, a bench,
        // and the stop's sign on its pole beside it.
        constexpr float w = 2.6f, d = 1.2f, h = 2.3f;
        for (float x : {-w * 0.5f, w * 0.5f})
            for (float z : {-d * 0.5f, d * 0.5f})
                b.Box({0.07f, h, 0.07f}, {x, h * 0.5f, z}, Lit(ShelterGreen));
        b.Rounded({w + 0.3f, 0.08f, d + 0.3f}, 0.03f, {0, h + 0.04f, 0}, Lit(ShelterGreen));
        b.Box({w, h - 0.3f, 0.02f}, {0, (h - 0.3f) * 0.5f + 0.15f, -d * 0.5f},
              Glass(Color(0.75f, 0.9f, 1.f, 0.35f)));
        for (float x : {-w * 0.5f, w * 0.5f})
            b.Box({0.02f, h - 0.3f, d - 0.1f}, {x, (h - 0.3f) * 0.5f + 0.15f, 0},
                  Glass(Color(0.75f, 0.9f, 1.f, 0.35f)));
        b.Rounded({w - 0.4f, 0.05f, 0.36f}, 0.015f, {0, 0.46f, -d * 0.5f + 0.25f}, Lit(BenchWood));
        for (float x : {-0.8f, 0.8f})
            b.Box({0.05f, 0.44f, 0.3f}, {x, 0.22f, -d * 0.5f + 0.25f}, Lit(ShelterGreen));
        const float px = w * 0.5f + 0.45f;
        b.Cylinder(0.04f, 2.5f, {px, 1.25f, d * 0.5f}, Lit(White), {}, 10);
        b.Cylinder(0.28f, 0.04f, {px, 2.4f, d * 0.5f + 0.03f}, Lit(SignBlue), {90, 0, 0}, 20);
        b.Box({0.3f, 0.08f, 0.01f}, {px, 2.4f, d * 0.5f + 0.055f}, Lit(Yellow));
        return b.Build("BusStop");
    });
}

PropModel ParkingBays(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(BayPaint), Lit(Yellow)};
    return Single(parent, "ParkingBays", materials, [] {
        MeshBuilder b(materials);
        // Four bays side by side along X, open towards +Z, with a yellow stop line behind.
        constexpr int bays = 4;
        constexpr float bw = 2.6f, bd = 5.f, line = 0.1f, y = 0.003f;
        for (int i = 0; i <= bays; ++i)
            b.Box({line, 0.004f, bd}, {(static_cast<float>(i) - bays * 0.5f) * bw, y, 0}, Lit(BayPaint));
        b.Box({bw * bays + line, 0.004f, line}, {0, y, -bd * 0.5f}, Lit(BayPaint));
        for (int i = 0; i < bays; ++i)
            b.Box({bw - 0.8f, 0.004f, 0.18f},
                  {(static_cast<float>(i) - bays * 0.5f + 0.5f) * bw, y + 0.001f, -bd * 0.5f + 0.5f},
                  Lit(Yellow));
        return b.Build("ParkingBays");
    });
}

PropModel Sidewalk(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Paving), Lit(PavingJoint), Lit(White)};
    return Single(parent, "Sidewalk", materials, [] {
        MeshBuilder b(materials);
        // Slabs along X, the kerb on the road side (+Z); barely raised, so nothing trips on it.
        constexpr float l = 4.f, w = 1.6f, h = 0.02f;
        b.Box({l, h, w}, {0, h * 0.5f, 0}, Lit(Paving));
        for (int i = 1; i < 8; ++i)
            b.Box({0.02f, 0.002f, w - 0.2f}, {-l * 0.5f + 0.5f * static_cast<float>(i), h + 0.001f, -0.1f},
                  Lit(PavingJoint));
        b.Box({l, 0.002f, 0.02f}, {0, h + 0.001f, 0.1f}, Lit(PavingJoint));
        b.Box({l, 0.004f, 0.18f}, {0, h + 0.002f, w * 0.5f - 0.09f}, Lit(White));
        return b.Build("Sidewalk");
    });
}

PropModel Crossing(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(BayPaint)};
    return Single(parent, "Crossing", materials, [] {
        MeshBuilder b(materials);
        // Stripes 0.5 m wide with 0.5 m gaps, running along Z across a lane 4 m wide.
        for (int i = 0; i < 5; ++i)
            b.Box({0.5f, 0.004f, 2.6f}, {-2.f + 0.5f * 0.5f + 1.f * static_cast<float>(i) - 0.25f, 0.003f, 0},
                  Lit(BayPaint));
        return b.Build("Crossing");
    });
}

PropModel LampPost(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Graphite), Glow(LightPanel)};
    return Single(parent, "LampPost", materials, [] {
        MeshBuilder b(materials);
        b.Cylinder(0.12f, 0.3f, {0, 0.15f, 0}, Lit(Graphite), {}, 12);
        b.Cylinder(0.055f, 3.6f, {0, 1.9f, 0}, Lit(Graphite), {}, 12);
        const std::array<Vector3, 3> arm{Vector3{0, 3.6f, 0}, {0, 3.85f, 0.2f}, {0, 3.85f, 0.7f}};
        b.Add(Shapes::Sweep(arm, 0.04f, 8), Kit::Place({0, 0, 0}), Lit(Graphite));
        b.Rounded({0.26f, 0.1f, 0.5f}, 0.04f, {0, 3.82f, 0.8f}, Lit(Graphite));
        b.Box({0.2f, 0.02f, 0.42f}, {0, 3.765f, 0.8f}, Glow(LightPanel));
        return b.Build("LampPost");
    });
}

PropModel Tree(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Bark), Lit(Canopy), Lit(CanopyLight)};
    return Single(parent, "Tree", materials, [] {
        MeshBuilder b(materials);
        const std::array<Vector2, 4> trunk{Vector2{0, 0}, {0.18f, 0}, {0.11f, 2.2f}, {0, 2.2f}};
        b.Add(Shapes::Lathe(trunk, 12), Kit::Place({0, 0, 0}), Lit(Bark));
        // A cloud of round leaf clusters.
        struct Blob {
            Vector3 at;
            float r;
        };
        const std::array<Blob, 6> blobs{Blob{{0, 2.6f, 0}, 0.95f},     {{0.6f, 2.35f, 0.2f}, 0.65f},
                                        {{-0.55f, 2.4f, -0.2f}, 0.7f}, {{0.1f, 3.2f, 0.1f}, 0.7f},
                                        {{-0.2f, 2.3f, 0.6f}, 0.6f},   {{0.3f, 2.5f, -0.6f}, 0.6f}};
        for (std::size_t i = 0; i < blobs.size(); ++i)
            b.Sphere(Vector3(blobs[i].r), blobs[i].at, Lit(i % 2 == 0 ? Canopy : CanopyLight), {}, 14, 9);
        return b.Build("Tree");
    });
}

constexpr std::array Outdoor{
    PropEntry{"Car", &Car},           PropEntry{"BusStop", &BusStop}, PropEntry{"ParkingBays", &ParkingBays},
    PropEntry{"LampPost", &LampPost}, PropEntry{"Tree", &Tree},       PropEntry{"Sidewalk", &Sidewalk},
    PropEntry{"Crossing", &Crossing},
};

} // namespace

std::span<const PropEntry> PropBuilders::OutdoorProps() {
    return Outdoor;
}

PropModel BuildFence(Engine::Transform& parent, Vector3 size) {
    if (!(size.x > 0.f && size.y > 0.f && size.z > 0.f)) {
        Engine::Log::Error("[Content.Models] => a fence needs a positive size; using 1 x 1.3 x 0.2 m");
        size = {1.f, 1.3f, 0.2f};
    }
    // Whatever the wall's height, the fence is waist-high to a grown-up: the sky stays open.
    const float h = std::min(size.y, 1.3f);
    static const Kit::MaterialSet meshMaterials{Glass(Color(FenceMesh.r, FenceMesh.g, FenceMesh.b, 0.55f))};
    static const Kit::MaterialSet frameMaterials{Lit(FencePost), Lit(Steel)};
    Engine::GameObject& root = Kit::Child(parent, "Fence");
    const float z = -size.z * 0.5f;
    // Lengths vary from fence to fence, so these meshes are made per fence, not cached.
    MeshBuilder mesh(meshMaterials);
    mesh.Box({size.x, h - 0.1f, 0.01f}, {0, (h - 0.1f) * 0.5f + 0.05f, z},
             Glass(Color(FenceMesh.r, FenceMesh.g, FenceMesh.b, 0.55f)));
    Kit::Attach(root, mesh.Build("Fence.Mesh"), meshMaterials);
    MeshBuilder frame(frameMaterials);
    const int posts = std::max(1, static_cast<int>(std::ceil(size.x / 2.f)));
    for (int i = 0; i <= posts; ++i) {
        const float x = -size.x * 0.5f + size.x * static_cast<float>(i) / static_cast<float>(posts);
        frame.Cylinder(0.045f, h + 0.05f, {x, (h + 0.05f) * 0.5f, z}, Lit(FencePost), {}, 10);
        frame.Sphere(Vector3(0.055f), {x, h + 0.06f, z}, Lit(FencePost), {}, 8, 6);
    }
    for (float y : {0.06f, h * 0.5f, h})
        frame.Cylinder(0.022f, size.x, {0, y, z}, Lit(Steel), {0, 0, 90}, 8);
    // The chain-link's diamonds, drawn as diagonal wires.
    const int wires = static_cast<int>(size.x / 0.35f);
    for (int i = 0; i < wires; ++i) {
        const float x = -size.x * 0.5f + 0.35f * (static_cast<float>(i) + 0.5f);
        if (std::fabs(x) > size.x * 0.5f - 0.45f)
            continue; // the crossing wires would poke out past the end posts
        const float len = (h - 0.12f) * 1.41f;
        frame.Box({0.008f, len, 0.008f}, {x, h * 0.5f + 0.01f, z + 0.008f}, Lit(Steel), {0, 0, 45});
        frame.Box({0.008f, len, 0.008f}, {x, h * 0.5f + 0.01f, z + 0.008f}, Lit(Steel), {0, 0, -45});
    }
    Kit::Attach(Kit::Child(root.GetTransform(), "Posts"), frame.Build("Fence.Posts"), frameMaterials);
    return Finish(root);
}

} // namespace Content::Models
