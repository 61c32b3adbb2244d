// Items of the gym and the principal's office: Basketball, Cushion, Megaphone,
// TennisBall, TennisRacket, SecretaryKeys, StapleSecretary, TelephoneSecretary.

#include "ItemKit.h"
#include "Shapes.h"

#include <array>
#include <cmath>

namespace Content::Models::Builders {

using namespace Palette;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Kit::MeshBuilder;
namespace Math = Engine::Math;
namespace Prim = Engine::Render::Primitives;

// Basketball ----------------------------------------------------------------------------
// 0.24 m across, resting on the floor: orange with its eight-panel black seams.

ItemModel Basketball(Engine::Transform& parent) {
    constexpr float r = 0.12f;
    static const Kit::MaterialSet materials{Lit(Orange), Kit::Detail(Lit(Charcoal))};
    ItemModel model = NewItem(parent, "Basketball", materials);
    AddBody(model, *model.root, Kit::Cached("Basketball/Body", [] {
                MeshBuilder b(materials);
                const Vector3 c{0, r, 0};
                b.Sphere(Vector3(r), c, Lit(Orange), {}, 24, 16);
                const float seam = 0.0032f;
                b.Add(Prim::Torus(r + 0.0004f, seam, 40, 5), Kit::Place(c, Vector3(90, 0, 0)),
                      Kit::Detail(Lit(Charcoal)));
                b.Add(Prim::Torus(r + 0.0004f, seam, 40, 5), Kit::Place(c, Vector3(0, 0, 90)),
                      Kit::Detail(Lit(Charcoal)));
                // The two curved seams: circles where planes either side of the centre cut the ball.
                const float off = 0.07f, cut = std::sqrt(r * r - off * off) + 0.0004f;
                for (float side : {-1.f, 1.f})
                    b.Add(Prim::Torus(cut, seam, 32, 5),
                          Kit::Place(c + Vector3(side * off, 0, 0), Vector3(0, 0, 90)),
                          Kit::Detail(Lit(Charcoal)));
                return b.Build("Basketball.Body");
            }));
    return model;
}

// Cushion --------------------------------------------------------------------------------
// A plump square cushion, 0.42 m across, purple with a pink button and piping.

namespace {

// The cushion's edge bows in between its corners, as a stuffed cover does.
Vector3 PillowEdge(float u, float v, float half) {
    const float pinch = 0.07f;
    return {u * half * (1.f - pinch * (1.f - v * v)), 0.f, v * half * (1.f - pinch * (1.f - u * u))};
}

// A stuffed square: top and bottom swell from the seam to `height` in the middle.
Kit::MeshPtr Pillow(float width, float height) {
    constexpr int n = 16;
    auto m = std::make_shared<Engine::Render::Mesh>();
    m->name = "Pillow";
    const float half = width * 0.5f;
    auto surface = [&](float u, float v, float side) {
        const float swell = (1.f - u * u * u * u) * (1.f - v * v * v * v);
        Vector3 p = PillowEdge(u, v, half);
        p.y = side * (0.006f + height * 0.5f * std::sqrt(std::max(swell, 0.f)));
        return p;
    };
    for (float side : {1.f, -1.f}) {
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const float u = -1.f + 2.f * static_cast<float>(i) / n,
                            v = -1.f + 2.f * static_cast<float>(j) / n;
                // Tangents by central differences, scaled up before the cross product so it stays well away
                // from zero.
                const float e = 1e-3f;
                const Vector3 p = surface(u, v, side);
                const Vector3 du =
                    (surface(std::min(u + e, 1.f), v, side) - surface(std::max(u - e, -1.f), v, side)) / e;
                const Vector3 dv =
                    (surface(u, std::min(v + e, 1.f), side) - surface(u, std::max(v - e, -1.f), side)) / e;
                Vector3 normal = Math::Normalized(glm::cross(dv, du)) * side;
                if (normal.y * side < 0.f)
                    normal = -normal;
                m->vertices.push_back({p, normal});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const std::uint32_t a = base + static_cast<std::uint32_t>(j * (n + 1) + i);
                m->indices.insert(m->indices.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
            }
    }
    m->FixWinding();
    return m;
}

} // namespace

ItemModel Cushion(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Purple), Lit(Pink)};
    ItemModel model = NewItem(parent, "Cushion", materials);
    AddBody(model, *model.root, Kit::Cached("Cushion/Body", [] {
                MeshBuilder b(materials);
                constexpr float width = 0.42f, height = 0.15f, seamY = 0.018f;
                b.Add(Pillow(width, height), Kit::Place({0, height * 0.5f + 0.004f, 0}), Lit(Purple));
                // Piping along the seam, a button in the middle.
                std::vector<Vector3> seam;
                for (int side = 0; side < 4; ++side)
                    for (int i = 0; i < 12; ++i) {
                        const float t = -1.f + 2.f * static_cast<float>(i) / 12.f;
                        const Vector2 uv = side == 0   ? Vector2(t, -1.f)
                                           : side == 1 ? Vector2(1.f, t)
                                           : side == 2 ? Vector2(-t, 1.f)
                                                       : Vector2(-1.f, -t);
                        seam.push_back(PillowEdge(uv.x, uv.y, width * 0.5f) +
                                       Vector3(0, height * 0.5f + 0.004f, 0));
                    }
                b.Add(Shapes::Sweep(seam, 0.008f, 6, true), Kit::Place({0, 0, 0}), Lit(Pink));
                b.Cylinder(0.022f, 0.012f, {0, height + 0.008f - 0.004f + seamY * 0.f, 0}, Lit(Pink), {}, 14);
                return b.Build("Cushion.Body");
            }));
    return model;
}

// Megaphone --------------------------------------------------------------------------------
// Lying on its grip, 0.3 m long: a white horn with red bands, pointing +Z.

ItemModel Megaphone(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(White), Lit(Red), Lit(Graphite), Kit::Detail(Lit(Yellow))};
    ItemModel model = NewItem(parent, "Megaphone", materials);
    AddBody(
        model, *model.root, Kit::Cached("Megaphone/Body", [] {
            MeshBuilder b(materials);
            constexpr float axisY = 0.125f;
            // The horn about +Z: lathe heights become distances along the axis.
            const Quaternion alongZ = Math::Euler(90, 0, 0);
            const Vector3 back{0, axisY, -0.14f};
            const std::array<Vector2, 9> horn{Vector2{0, 0},   {0.04f, 0.f},    {0.045f, 0.01f},
                                              {0.045f, 0.08f}, {0.06f, 0.12f},  {0.11f, 0.28f},
                                              {0.118f, 0.29f}, {0.108f, 0.29f}, {0.0f, 0.18f}};
            b.Add(Shapes::Lathe(horn, 24), Kit::Place(back, alongZ), Lit(White));
            b.Add(Prim::Torus(0.113f, 0.009f, 24, 6), Kit::Place(back + Vector3(0, 0, 0.286f), alongZ),
                  Lit(Red));
            b.Add(Prim::Cylinder(0.048f, 0.03f, 20), Kit::Place(back + Vector3(0, 0, 0.05f), alongZ),
                  Lit(Red));
            b.Add(Prim::Cylinder(0.047f, 0.012f, 20), Kit::Place(back + Vector3(0, 0, 0.006f), alongZ),
                  Lit(Graphite));
            // The pistol grip under the body, and its trigger.
            b.Rounded({0.034f, 0.09f, 0.04f}, 0.012f, {0, axisY - 0.07f, -0.07f}, Lit(Graphite), {-15, 0, 0});
            b.Rounded({0.014f, 0.03f, 0.014f}, 0.005f, {0, axisY - 0.055f, -0.035f}, Lit(Red), {-15, 0, 0});
            b.Box({0.05f, 0.012f, 0.004f}, {0, axisY + 0.035f, 0.055f}, Kit::Detail(Lit(Yellow)),
                  {-17, 0, 0});
            return b.Build("Megaphone.Body");
        }));
    return model;
}

// TennisBall --------------------------------------------------------------------------------
// 6.7 cm, fuzzy yellow-green with its white seam; carried in the grip pose.

ItemModel TennisBall(Engine::Transform& parent) {
    constexpr float r = 0.0335f;
    static const Kit::MaterialSet materials{Lit(Lime), Kit::Detail(Lit(White))};
    ItemModel model = NewItem(parent, "TennisBall", materials);
    model.gripOnly = true;
    AddBody(model, *model.root, Kit::Cached("TennisBall/Body", [] {
                MeshBuilder b(materials);
                const Vector3 c{0, r, 0};
                b.Sphere(Vector3(r), c, Lit(Lime), {}, 18, 12);
                // The seam: a curve that winds round the ball like a baseball's stitching.
                std::vector<Vector3> seam;
                for (int i = 0; i < 48; ++i) {
                    const float t = 2.f * Math::Pi * static_cast<float>(i) / 48.f;
                    const Vector3 p{std::cos(t) + 0.4f * std::cos(3.f * t),
                                    std::sin(t) - 0.4f * std::sin(3.f * t), 0.9f * std::sin(2.f * t)};
                    seam.push_back(c + Math::Normalized(p) * (r + 0.0004f));
                }
                b.Add(Shapes::Sweep(seam, 0.0018f, 5, true), Kit::Place({0, 0, 0}), Kit::Detail(Lit(White)));
                return b.Build("TennisBall.Body");
            }));
    return model;
}

// TennisRacket -------------------------------------------------------------------------------
// Lying flat, 0.68 m long: a blue frame strung white, a red grip, head towards +Z.

ItemModel TennisRacket(Engine::Transform& parent) {
    constexpr float a = 0.125f, c = 0.16f, tube = 0.01f, y = tube;
    constexpr float headZ = 0.17f;
    static const Kit::MaterialSet materials{Lit(Blue), Lit(Red), Lit(Graphite), Kit::Detail(Lit(White))};
    ItemModel model = NewItem(parent, "TennisRacket", materials);
    AddBody(
        model, *model.root, Kit::Cached("TennisRacket/Body", [] {
            MeshBuilder b(materials);
            std::vector<Vector3> rim;
            for (int i = 0; i < 40; ++i) {
                const float t = 2.f * Math::Pi * static_cast<float>(i) / 40.f;
                rim.push_back({a * std::cos(t), y, headZ + c * std::sin(t)});
            }
            b.Add(Shapes::Sweep(rim, tube, 8, true), Kit::Place({0, 0, 0}), Lit(Blue));
            // Strings across and along the head, clipped to the ellipse.
            for (int i = -7; i <= 7; ++i) {
                const float x = static_cast<float>(i) * a / 8.f;
                const float half = c * std::sqrt(1.f - (x / a) * (x / a));
                b.Box({0.0016f, 0.0016f, 2.f * half}, {x, y, headZ}, Kit::Detail(Lit(White)));
            }
            for (int i = -9; i <= 9; ++i) {
                const float z = static_cast<float>(i) * c / 10.f;
                const float half = a * std::sqrt(1.f - (z / c) * (z / c));
                b.Box({2.f * half, 0.0016f, 0.0016f}, {0, y, headZ + z}, Kit::Detail(Lit(White)));
            }
            // Throat and handle.
            for (float side : {-1.f, 1.f}) {
                const std::array<Vector3, 3> arm{Vector3{side * 0.06f, y, headZ - c * 0.92f},
                                                 {side * 0.025f, y, headZ - c - 0.05f},
                                                 {side * 0.006f, y, headZ - c - 0.1f}};
                b.Add(Shapes::Sweep(arm, tube * 0.9f, 8), Kit::Place({0, 0, 0}), Lit(Blue));
            }
            const float handleStart = headZ - c - 0.1f;
            b.Cylinder(0.013f, 0.06f, {0, y + 0.003f, handleStart - 0.01f}, Lit(Blue), {90, 0, 0}, 8);
            b.Cylinder(0.0155f, 0.16f, {0, y + 0.005f, handleStart - 0.11f}, Lit(Red), {90, 0, 0}, 8);
            b.Cylinder(0.017f, 0.012f, {0, y + 0.006f, handleStart - 0.195f}, Lit(Graphite), {90, 0, 0}, 8);
            return b.Build("TennisRacket.Body");
        }));
    return model;
}

// SecretaryKeys ------------------------------------------------------------------------------
// A bunch of three keys and a red tag on a ring, lying flat; carried in the grip pose.

ItemModel SecretaryKeys(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Silver), Lit(Gold), Lit(Red), Kit::Detail(Lit(White))};
    ItemModel model = NewItem(parent, "SecretaryKeys", materials);
    model.gripOnly = true;
    AddBody(model, *model.root, Kit::Cached("SecretaryKeys/Body", [] {
                MeshBuilder b(materials);
                constexpr float y = 0.0025f;
                b.Add(Prim::Torus(0.022f, 0.0028f, 24, 6), Kit::Place({0, 0.0028f, 0}), Lit(Silver));
                // Each key lies on the one before, so that their heads do not fight for one depth.
                int layer = 0;
                auto key = [&](float yaw, const Kit::Paint& paint, float length) {
                    const Quaternion q = Math::Euler(0, yaw, 0);
                    const float ky = y + 0.0042f * static_cast<float>(layer++);
                    auto at = [&](Vector3 p) { return q * p; };
                    b.Add(Prim::Cylinder(0.014f, 0.004f, 16), Kit::Place(at({0, ky, 0.03f}), q), paint);
                    b.Add(Prim::Box({0.011f, 0.0035f, length}),
                          Kit::Place(at({0, ky, 0.042f + length * 0.5f}), q), paint);
                    for (int i = 0; i < 3; ++i)
                        b.Add(Prim::Box({0.005f, 0.0035f, 0.006f}),
                              Kit::Place(at({0.0075f, ky,
                                             0.055f + length * (0.25f + 0.22f * static_cast<float>(i))}),
                                         q),
                              paint);
                };
                key(-30.f, Lit(Gold), 0.045f);
                key(15.f, Lit(Silver), 0.05f);
                key(55.f, Lit(Gold), 0.038f);
                const Quaternion tq = Math::Euler(0, 160, 0);
                b.Add(Prim::RoundedBox({0.03f, 0.005f, 0.05f}, 0.0024f, 2),
                      Kit::Place(tq * Vector3(0, y, 0.045f), tq), Lit(Red));
                b.Add(Prim::Box({0.018f, 0.001f, 0.004f}), Kit::Place(tq * Vector3(0, y + 0.003f, 0.05f), tq),
                      Kit::Detail(Lit(White)));
                return b.Build("SecretaryKeys.Body");
            }));
    return model;
}

// StapleSecretary ------------------------------------------------------------------------------
// A desk stapler, 0.18 m long: red arm on a black base, its nose towards +Z.

ItemModel StapleSecretary(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Red), Lit(Graphite), Lit(Chrome)};
    ItemModel model = NewItem(parent, "StapleSecretary", materials);
    AddBody(model, *model.root, Kit::Cached("StapleSecretary/Body", [] {
                MeshBuilder b(materials);
                b.Rounded({0.05f, 0.014f, 0.18f}, 0.006f, {0, 0.007f, 0}, Lit(Graphite));
                b.Rounded({0.04f, 0.008f, 0.04f}, 0.003f, {0, 0.016f, 0.065f}, Lit(Chrome));
                b.Rounded({0.03f, 0.022f, 0.16f}, 0.004f, {0, 0.034f, 0.004f}, Lit(Chrome), {-3, 0, 0});
                b.Rounded({0.046f, 0.03f, 0.17f}, 0.013f, {0, 0.05f, 0.005f}, Lit(Red), {-4, 0, 0});
                b.Cylinder(0.012f, 0.05f, {0, 0.026f, -0.075f}, Lit(Graphite), {0, 0, 90}, 12);
                return b.Build("StapleSecretary.Body");
            }));
    return model;
}

// TelephoneSecretary ---------------------------------------------------------------------------
// A red desk telephone, 0.22 m wide: a sloped body with a keypad and a little
// screen, the handset in its cradle and a coiled cord.

ItemModel TelephoneSecretary(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Red), Lit(RedDark), Kit::Detail(Lit(White)),
                                            Kit::Detail(Glow(ScreenSky)), Kit::Detail(Lit(Graphite))};
    ItemModel model = NewItem(parent, "TelephoneSecretary", materials);
    AddBody(model, *model.root, Kit::Cached("TelephoneSecretary/Body", [] {
                MeshBuilder b(materials);
                // The body: a wedge in (−z, y), extruded along X, low at the front (+Z).
                const std::array<Vector2, 4> wedge{
                    Vector2{0.09f, 0.f}, {-0.09f, 0.f}, {-0.09f, 0.04f}, {0.09f, 0.085f}};
                b.Add(Shapes::Prism(wedge, 0.22f), Kit::Place({0, 0, 0}, Vector3(0, 90, 0)), Lit(Red));
                b.Rounded({0.222f, 0.02f, 0.182f}, 0.008f, {0, 0.01f, 0}, Lit(RedDark));
                // Keypad and screen on the slope.
                const float slope = std::atan2(0.045f, 0.18f) * Math::Rad2Deg;
                const Quaternion onSlope = Math::Euler(slope, 0, 0);
                auto slopePoint = [&](float x, float z) {
                    return Vector3(x, 0.04f + (0.09f - z) / 0.18f * 0.045f + 0.003f, z);
                };
                for (int row = 0; row < 4; ++row)
                    for (int col = 0; col < 3; ++col)
                        b.Add(Prim::RoundedBox({0.018f, 0.006f, 0.014f}, 0.002f, 1),
                              Kit::Place(slopePoint(-0.04f + 0.024f * static_cast<float>(col),
                                                    0.07f - 0.02f * static_cast<float>(row)),
                                         onSlope),
                              Kit::Detail(Lit(White)));
                b.Add(Prim::Box({0.05f, 0.004f, 0.03f}), Kit::Place(slopePoint(0.055f, 0.04f), onSlope),
                      Kit::Detail(Glow(ScreenSky)));
                // The handset lying across the top: a bar with an ear cup and a mouth cup.
                const float hy = 0.1f;
                b.Rounded({0.2f, 0.022f, 0.04f}, 0.01f, {0, hy, -0.045f}, Lit(Red));
                for (float x : {-0.085f, 0.085f})
                    b.Rounded({0.05f, 0.03f, 0.055f}, 0.012f, {x, hy - 0.012f, -0.045f}, Lit(Red));
                // The coiled cord from the handset down the side to the body.
                std::vector<Vector3> cord;
                for (int i = 0; i <= 60; ++i) {
                    const float t = static_cast<float>(i) / 60.f;
                    const float a = t * 9.f * 2.f * Math::Pi;
                    const Vector3 axis{0.11f + 0.01f * t, hy - 0.02f - 0.07f * t, -0.045f + 0.09f * t};
                    cord.push_back(axis + Vector3(0.008f * std::cos(a), 0.008f * std::sin(a), 0.f));
                }
                b.Add(Shapes::Sweep(cord, 0.0025f, 5), Kit::Place({0, 0, 0}), Kit::Detail(Lit(Graphite)));
                return b.Build("TelephoneSecretary.Body");
            }));
    return model;
}

} // namespace Content::Models::Builders
