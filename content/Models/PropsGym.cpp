// The gym's props: wall bars, the basketball hoop, mats, a vaulting box, a
// low stand of benches, and the court's painted lines.
//
//   furniture     GymMat, VaultBox, Bleachers
//   on the floor  CourtLines (flat: not an obstacle), 12 x 16 m
//   on the walls  WallBars, BasketballHoop (its ring 2.6 m up, above the hand's reach)

#include "PropKit.h"
#include "Shapes.h"

#include <array>

namespace Content::Models {

using namespace Palette;
using namespace PropBuilders;
using Engine::Vector3;
using Kit::MeshBuilder;
namespace Prim = Engine::Render::Primitives;

namespace {

PropModel WallBars(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(BenchWood), Lit(DeskWoodDark)};
    return Single(parent, "WallBars", materials, [] {
        MeshBuilder b(materials);
        // Two sections side by side, rungs every 0.16 m, standing out 0.14 m from the wall.
        constexpr float h = 2.5f, section = 0.9f;
        for (int s = 0; s < 2; ++s) {
            const float cx = (static_cast<float>(s) - 0.5f) * section;
            for (float x : {cx - section * 0.5f + 0.03f, cx + section * 0.5f - 0.03f})
                b.Rounded({0.06f, h, 0.1f}, 0.012f, {x, h * 0.5f, 0.07f}, Lit(DeskWoodDark));
            for (int r = 0; r < 15; ++r)
                b.Cylinder(0.018f, section - 0.08f, {cx, 0.16f + 0.155f * static_cast<float>(r), 0.08f},
                           Lit(BenchWood), {0, 0, 90}, 8);
        }
        return b.Build("WallBars");
    });
}

PropModel BasketballHoop(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(White), Lit(Red), Lit(Orange), Lit(Steel), Lit(Paper)};
    return Single(parent, "BasketballHoop", materials, [] {
        MeshBuilder b(materials);
        // A bracket holds the backboard 0.5 m off the wall; the ring sticks out in front.
        constexpr float boardY = 3.0f, boardZ = 0.5f;
        b.Box({0.86f, 0.8f, 0.02f}, {0, boardY - 0.05f, 0.01f}, Lit(Steel));
        for (float x : {-0.35f, 0.35f}) {
            Tube(b, {x, boardY + 0.25f, 0.02f}, {x, boardY + 0.25f, boardZ}, 0.025f, Lit(Steel));
            Tube(b, {x, boardY - 0.35f, 0.02f}, {x, boardY - 0.05f, boardZ}, 0.025f, Lit(Steel));
        }
        b.Rounded({1.2f, 0.8f, 0.04f}, 0.02f, {0, boardY, boardZ + 0.02f}, Lit(White));
        b.Box({1.14f, 0.05f, 0.01f}, {0, boardY + 0.355f, boardZ + 0.045f}, Lit(Red));
        b.Box({1.14f, 0.05f, 0.01f}, {0, boardY - 0.355f, boardZ + 0.045f}, Lit(Red));
        for (float x : {-0.57f, 0.57f})
            b.Box({0.05f, 0.76f, 0.01f}, {x, boardY, boardZ + 0.045f}, Lit(Red));
        b.Add(Shapes::RingSector(0.2f, 0.26f, 0.f, 360.f, 0.01f, 20),
              Kit::Place({0, boardY - 0.05f, boardZ + 0.046f}), Lit(Red));
        b.Add(Prim::Torus(0.23f, 0.012f, 24, 6), Kit::Place({0, boardY - 0.3f, boardZ + 0.28f}), Lit(Orange));
        // The net: a tapering ring of cords.
        for (int i = 0; i < 12; ++i) {
            const float a = 30.f * static_cast<float>(i) * Engine::Math::Deg2Rad;
            const Vector3 top{std::cos(a) * 0.23f, boardY - 0.3f, boardZ + 0.28f + std::sin(a) * 0.23f};
            const Vector3 low{std::cos(a) * 0.14f, boardY - 0.68f, boardZ + 0.28f + std::sin(a) * 0.14f};
            Tube(b, top, low, 0.006f, Lit(Paper));
        }
        b.Add(Prim::Torus(0.14f, 0.006f, 16, 4), Kit::Place({0, boardY - 0.68f, boardZ + 0.28f}), Lit(Paper));
        return b.Build("BasketballHoop");
    });
}

PropModel GymMat(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(MatBlue), Lit(MatBlueDark)};
    return Single(parent, "GymMat", materials, [] {
        MeshBuilder b(materials);
        // Folded into four panels, laid out flat: 2 m long, 1 m wide, 0.12 m thick.
        for (int i = 0; i < 4; ++i)
            b.Rounded({0.98f, 0.12f, 0.48f}, 0.04f, {0, 0.06f, -0.75f + 0.5f * static_cast<float>(i)},
                      Lit(i % 2 == 0 ? MatBlue : MatBlueDark));
        return b.Build("GymMat");
    });
}

PropModel VaultBox(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(BenchWood), Lit(DeskWoodDark), Lit(VaultLeather)};
    return Single(parent, "VaultBox", materials, [] {
        MeshBuilder b(materials);
        // Stacked tiers narrowing upwards, a padded leather top at 0.95 m.
        for (int i = 0; i < 4; ++i) {
            const float inset = 0.03f * static_cast<float>(i);
            b.Box({1.3f - inset, 0.2f, 0.55f - inset}, {0, 0.1f + 0.2f * static_cast<float>(i), 0},
                  Lit(i % 2 == 0 ? BenchWood : DeskWoodDark));
        }
        b.Rounded({1.2f, 0.14f, 0.46f}, 0.05f, {0, 0.88f, 0}, Lit(VaultLeather));
        return b.Build("VaultBox");
    });
}

PropModel Bleachers(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(BenchWood), Lit(FrameMetal), Lit(LockerBlue)};
    return Single(parent, "Bleachers", materials, [] {
        MeshBuilder b(materials);
        // Three tiers of benches rising towards the wall (−Z), 4 m long.
        constexpr float w = 4.f;
        for (int t = 0; t < 3; ++t) {
            const float y = 0.4f + 0.4f * static_cast<float>(t), z = 0.5f - 0.5f * static_cast<float>(t);
            b.Rounded({w, 0.05f, 0.32f}, 0.015f, {0, y, z}, Lit(BenchWood));
            b.Box({w, y - 0.05f, 0.04f}, {0, (y - 0.05f) * 0.5f, z + 0.2f}, Lit(LockerBlue));
            b.Box({w, 0.04f, 0.5f}, {0, y - 0.27f, z}, Lit(FrameMetal));
        }
        for (float x : {-w * 0.5f + 0.05f, 0.f, w * 0.5f - 0.05f})
            b.Box({0.06f, 1.2f, 1.35f}, {x, 0.6f, 0.0f}, Lit(FrameMetal));
        return b.Build("Bleachers");
    });
}

PropModel CourtLines(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(CourtLine), Lit(CourtPaint)};
    return Single(parent, "CourtLines", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 12.f, d = 16.f, line = 0.07f, y = 0.003f;
        const auto flat = [&](float sx, float sz, float x, float z) {
            b.Box({sx, 0.004f, sz}, {x, y, z}, Lit(CourtLine));
        };
        flat(w, line, 0, d * 0.5f);
        flat(w, line, 0, -d * 0.5f);
        flat(line, d, w * 0.5f, 0);
        flat(line, d, -w * 0.5f, 0);
        flat(w, line, 0, 0);
        b.Add(Shapes::RingSector(1.8f - line, 1.8f, 0.f, 360.f, 0.004f, 40),
              Kit::Place({0, y, 0}, Vector3(90, 0, 0)), Lit(CourtLine));
        // Paint sits under the lines, as the keys' does: level tops would leave the halfway line
        // across the disc to the order of drawing.
        b.Add(Shapes::RingSector(0.f, 0.6f, 0.f, 360.f, 0.003f, 24),
              Kit::Place({0, y - 0.0005f, 0}, Vector3(90, 0, 0)), Lit(CourtPaint));
        // The painted key under each hoop, with its free-throw circle.
        for (float end : {-1.f, 1.f}) {
            const float z0 = end * d * 0.5f, z1 = end * (d * 0.5f - 4.2f);
            b.Box({3.6f, 0.003f, 4.2f}, {0, y - 0.0005f, (z0 + z1) * 0.5f}, Lit(CourtPaint));
            flat(3.6f, line, 0, z1);
            flat(line, 4.2f, 1.8f, (z0 + z1) * 0.5f);
            flat(line, 4.2f, -1.8f, (z0 + z1) * 0.5f);
            b.Add(Shapes::RingSector(1.8f - line, 1.8f, end > 0 ? 180.f : 0.f, end > 0 ? 360.f : 180.f,
                                     0.004f, 24),
                  Kit::Place({0, y, z1}, Vector3(90, 0, 0)), Lit(CourtLine));
        }
        return b.Build("CourtLines");
    });
}

constexpr std::array Gym{
    PropEntry{"WallBars", &WallBars},   PropEntry{"BasketballHoop", &BasketballHoop},
    PropEntry{"GymMat", &GymMat},       PropEntry{"VaultBox", &VaultBox},
    PropEntry{"Bleachers", &Bleachers}, PropEntry{"CourtLines", &CourtLines},
};

} // namespace

std::span<const PropEntry> PropBuilders::GymProps() {
    return Gym;
}

} // namespace Content::Models
