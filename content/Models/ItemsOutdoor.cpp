// Items of the parking lot: TrafficSignTri, TrafficCone, FireHydrant,
// Parkometer, GroundSpotLight.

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

namespace {

// The corners of an upright equilateral triangle of side `side`, centred on the origin (XY plane).
std::array<Vector2, 3> Triangle(float side) {
    const float h = side * std::sqrt(3.f) * 0.5f;
    return {Vector2{-side * 0.5f, -h / 3.f}, {side * 0.5f, -h / 3.f}, {0.f, h * 2.f / 3.f}};
}

} // namespace

// TrafficSignTri -------------------------------------------------------------------------
// A portable warning sign, 1.2 m tall: a red-edged white triangle with an
// exclamation mark on a pole and a weighted foot.

ItemModel TrafficSignTri(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Red), Lit(White), Lit(Steel), Lit(Graphite),
                                            Kit::Detail(Lit(Charcoal))};
    ItemModel model = NewItem(parent, "TrafficSignTri", materials);
    AddBody(model, *model.root, Kit::Cached("TrafficSignTri/Body", [] {
                MeshBuilder b(materials);
                b.Rounded({0.34f, 0.05f, 0.34f}, 0.015f, {0, 0.025f, 0}, Lit(Graphite));
                b.Cylinder(0.02f, 0.85f, {0, 0.47f, 0}, Lit(Steel), {}, 12);
                const Vector3 centre{0, 0.98f, 0.025f};
                b.Add(Shapes::Prism(Triangle(0.6f), 0.02f), Kit::Place(centre), Lit(Red));
                b.Add(Shapes::Prism(Triangle(0.44f), 0.006f),
                      Kit::Place(centre + Vector3(0, -0.002f, 0.012f)), Lit(White));
                b.Rounded({0.032f, 0.12f, 0.006f}, 0.012f, centre + Vector3(0, 0.025f, 0.016f),
                          Kit::Detail(Lit(Charcoal)));
                b.Cylinder(0.019f, 0.006f, centre + Vector3(0, -0.065f, 0.016f), Kit::Detail(Lit(Charcoal)),
                           {90, 0, 0}, 12);
                return b.Build("TrafficSignTri.Body");
            }));
    return model;
}

// TrafficCone -----------------------------------------------------------------------------
// 0.5 m tall: an orange cone with two white reflective bands on a square foot.

ItemModel TrafficCone(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Orange), Lit(White), Lit(Graphite)};
    ItemModel model = NewItem(parent, "TrafficCone", materials);
    AddBody(
        model, *model.root, Kit::Cached("TrafficCone/Body", [] {
            MeshBuilder b(materials);
            b.Rounded({0.36f, 0.035f, 0.36f}, 0.012f, {0, 0.0175f, 0}, Lit(Orange));
            // The cone in bands: radius falls linearly from 0.13 at the foot to 0.03 at the top.
            auto radius = [](float y) { return 0.13f - (y - 0.035f) / 0.465f * 0.1f; };
            const float cuts[] = {0.035f, 0.2f, 0.26f, 0.34f, 0.39f, 0.5f};
            for (int i = 0; i < 5; ++i) {
                const float y0 = cuts[i], y1 = cuts[i + 1];
                std::vector<Vector2> band{{radius(y0), y0}, {radius(y1), y1}};
                if (i == 4)
                    band = {{radius(y0), y0},
                            {radius(y1), y1},
                            {radius(y1) - 0.004f, y1 + 0.004f},
                            {0, y1 + 0.004f}};
                b.Add(Shapes::Lathe(band, 20), Kit::Place({0, 0, 0}), i % 2 == 1 ? Lit(White) : Lit(Orange));
            }
            b.Add(Prim::Cylinder(0.13f, 0.002f, 20), Kit::Place({0, 0.036f, 0}), Lit(Graphite));
            return b.Build("TrafficCone.Body");
        }));
    return model;
}

// FireHydrant --------------------------------------------------------------------------------
// 0.7 m tall: a red barrel with a domed bonnet, chrome outlet caps and top nut.

ItemModel FireHydrant(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Red), Lit(Chrome), Lit(RedDark), Lit(Yellow)};
    ItemModel model = NewItem(parent, "FireHydrant", materials);
    AddBody(model, *model.root, Kit::Cached("FireHydrant/Body", [] {
                MeshBuilder b(materials);
                const std::array<Vector2, 12> body{Vector2{0, 0},   {0.16f, 0},      {0.16f, 0.04f},
                                                   {0.12f, 0.05f},  {0.11f, 0.07f},  {0.11f, 0.46f},
                                                   {0.135f, 0.47f}, {0.135f, 0.5f},  {0.115f, 0.51f},
                                                   {0.1f, 0.58f},   {0.045f, 0.63f}, {0, 0.635f}};
                b.Add(Shapes::Lathe(body, 24), Kit::Place({0, 0, 0}), Lit(Red));
                b.Add(Prim::Torus(0.112f, 0.01f, 24, 6), Kit::Place({0, 0.2f, 0}), Lit(RedDark));
                // Top nut (five-sided) and the outlets: two on the sides, a big one in front.
                b.Cylinder(0.032f, 0.05f, {0, 0.655f, 0}, Lit(Yellow), {}, 5);
                for (float side : {-1.f, 1.f}) {
                    b.Cylinder(0.042f, 0.06f, {side * 0.13f, 0.36f, 0}, Lit(Red), {0, 0, 90}, 16);
                    b.Cylinder(0.046f, 0.025f, {side * 0.17f, 0.36f, 0}, Lit(Chrome), {0, 0, 90}, 16);
                    b.Cylinder(0.018f, 0.02f, {side * 0.19f, 0.36f, 0}, Lit(Chrome), {0, 0, 90}, 5);
                }
                b.Cylinder(0.06f, 0.06f, {0, 0.33f, 0.13f}, Lit(Red), {90, 0, 0}, 18);
                b.Cylinder(0.065f, 0.03f, {0, 0.33f, 0.17f}, Lit(Chrome), {90, 0, 0}, 18);
                b.Cylinder(0.022f, 0.02f, {0, 0.33f, 0.192f}, Lit(Chrome), {90, 0, 0}, 5);
                return b.Build("FireHydrant.Body");
            }));
    return model;
}

// Parkometer --------------------------------------------------------------------------------
// A parking meter, 1.35 m tall: a green head with a domed window over its dial,
// a coin slot and a display, on a grey post.

ItemModel Parkometer(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Green),
                                            Lit(Steel),
                                            Lit(Graphite),
                                            Kit::Detail(Glow(White)),
                                            Kit::Detail(Lit(Red)),
                                            Kit::Detail(Glow(ScreenSky)),
                                            Kit::Detail(Glass(Color(0.85f, 0.95f, 1.f, 0.35f)))};
    ItemModel model = NewItem(parent, "Parkometer", materials);
    AddBody(model, *model.root, Kit::Cached("Parkometer/Body", [] {
                MeshBuilder b(materials);
                b.Cylinder(0.09f, 0.03f, {0, 0.015f, 0}, Lit(Graphite), {}, 16);
                b.Cylinder(0.032f, 1.0f, {0, 0.52f, 0}, Lit(Steel), {}, 14);
                b.Rounded({0.16f, 0.06f, 0.14f}, 0.02f, {0, 1.02f, 0}, Lit(Graphite));
                b.Rounded({0.22f, 0.26f, 0.16f}, 0.05f, {0, 1.18f, 0}, Lit(Green));
                // The dial behind a dome of glass on the front, the needle in the red.
                const Vector3 dial{0, 1.21f, 0.08f};
                b.Cylinder(0.07f, 0.01f, dial, Kit::Detail(Glow(White)), {90, 0, 0}, 20);
                b.Box({0.008f, 0.055f, 0.004f}, dial + Vector3(-0.018f, 0.012f, 0.007f),
                      Kit::Detail(Lit(Red)), {0, 0, 35});
                b.Sphere({0.075f, 0.075f, 0.035f}, dial + Vector3(0, 0, 0.004f),
                         Kit::Detail(Glass(Color(0.85f, 0.95f, 1.f, 0.35f))), {}, 16, 8);
                b.Add(Prim::Torus(0.075f, 0.008f, 24, 6),
                      Kit::Place(dial + Vector3(0, 0, 0.004f), Vector3(90, 0, 0)), Lit(Steel));
                b.Box({0.06f, 0.025f, 0.006f}, {0, 1.1f, 0.081f}, Kit::Detail(Glow(ScreenSky)));
                b.Box({0.006f, 0.04f, 0.01f}, {0.07f, 1.11f, 0.08f}, Lit(Graphite));
                b.Rounded({0.12f, 0.03f, 0.12f}, 0.012f, {0, 1.315f, 0}, Lit(Graphite));
                return b.Build("Parkometer.Body");
            }));
    return model;
}

// GroundSpotLight -----------------------------------------------------------------------------
// A floodlight on the ground, 0.3 m tall: a black housing in a U bracket, its
// glowing lens turned up and forward.

ItemModel GroundSpotLight(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Graphite), Lit(Steel), Lit(Chrome),
                                            Kit::Detail(Glow(Color::Hex(0xFFF4C2)))};
    ItemModel model = NewItem(parent, "GroundSpotLight", materials);
    AddBody(
        model, *model.root, Kit::Cached("GroundSpotLight/Body", [] {
            MeshBuilder b(materials);
            b.Rounded({0.22f, 0.025f, 0.18f}, 0.01f, {0, 0.0125f, 0}, Lit(Steel));
            const Vector3 pivot{0, 0.15f, 0};
            for (float side : {-1.f, 1.f}) {
                const std::array<Vector3, 2> arm{Vector3{side * 0.1f, 0.02f, 0}, {side * 0.1f, 0.16f, 0}};
                b.Add(Shapes::Sweep(arm, 0.01f, 8), Kit::Place({0, 0, 0}), Lit(Steel));
                b.Cylinder(0.018f, 0.016f, pivot + Vector3(side * 0.093f, 0, 0), Lit(Chrome), {0, 0, 90}, 12);
            }
            // The housing pitched up by 35°, its lens facing forward along its own +Z.
            const Quaternion aim = Math::Euler(-35, 0, 0);
            const std::array<Vector2, 6> housing{Vector2{0, -0.07f}, {0.05f, -0.07f}, {0.07f, -0.03f},
                                                 {0.08f, 0.06f},     {0.085f, 0.07f}, {0, 0.07f}};
            b.Add(Shapes::Lathe(housing, 20), Kit::Place(pivot, aim * Math::Euler(90, 0, 0)), Lit(Graphite));
            b.Add(Prim::Torus(0.08f, 0.008f, 24, 6),
                  Kit::Place(pivot + aim * Vector3(0, 0, 0.07f), aim * Math::Euler(90, 0, 0)), Lit(Chrome));
            b.Add(Prim::Cylinder(0.074f, 0.006f, 24),
                  Kit::Place(pivot + aim * Vector3(0, 0, 0.07f), aim * Math::Euler(90, 0, 0)),
                  Kit::Detail(Glow(Color::Hex(0xFFF4C2))));
            return b.Build("GroundSpotLight.Body");
        }));
    return model;
}

} // namespace Content::Models::Builders
