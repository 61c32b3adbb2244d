// The classroom's items: EarthGlobe, Laptop, Projector, WallClock, Trophy,
// NamePlate, FamilyPhoto, PermissionForm. Each builder declares its materials,
// builds its meshes once (Kit::Cached) and assembles the object tree.

#include "ItemKit.h"
#include "Shapes.h"

#include <array>
#include <cmath>
#include <span>

namespace Content::Models::Builders {

using namespace Palette;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Kit::MeshBuilder;
namespace Math = Engine::Math;

namespace {

// The globe's map ----------------------------------------------------------------

struct Blob {
    float lat, lon, radius; // degrees
};

// Rough continents as overlapping caps on the sphere: enough for the eye to say "Earth".
constexpr Blob LandBlobs[] = {
    // North and Central America, Greenland
    {48, -100, 20},
    {60, -115, 16},
    {38, -88, 13},
    {58, -75, 10},
    {30, -104, 9},
    {21, -101, 6},
    {14, -89, 4},
    {66, -152, 9},
    {72, -42, 9},
    // South America
    {-8, -60, 15},
    {4, -68, 9},
    {-24, -58, 11},
    {-38, -67, 7},
    {-48, -70, 4},
    // Europe
    {50, 10, 10},
    {56, 26, 11},
    {63, 15, 7},
    {42, -3, 5},
    {42, 13, 3},
    // Africa
    {10, 16, 17},
    {18, 0, 12},
    {0, 24, 15},
    {-15, 27, 12},
    {-27, 25, 8},
    {24, 30, 8},
    {-19, 47, 4},
    // Asia
    {55, 80, 22},
    {62, 110, 18},
    {45, 100, 16},
    {30, 80, 10},
    {21, 78, 8},
    {34, 110, 12},
    {24, 106, 8},
    {66, 140, 12},
    {52, 135, 8},
    {14, 102, 6},
    {24, 45, 9},
    {38, 138, 3},
    // Islands and Australia
    {-2, 114, 5},
    {-5, 140, 5},
    {-25, 134, 13},
    {-19, 124, 6},
    {54, -3, 3},
};
constexpr Blob DesertBlobs[] = {
    {22, 10, 9}, {21, 26, 8}, {24, 46, 6}, {-25, 131, 7}, {42, 102, 6}, {32, -110, 4},
};

float Wobble(Vector3 d) {
    // A few degrees of irregularity so coasts are not perfect circles.
    return 3.5f * (std::sin(9.f * d.x + 2.f) * std::cos(7.f * d.y) + 0.5f * std::sin(13.f * d.z + 1.f));
}

// A blob as the test needs it: its centre and the cosine and sine of its radius.
struct Cap {
    Vector3 centre;
    float cosRadius, sinRadius;
};

std::vector<Cap> Caps(std::span<const Blob> blobs) {
    std::vector<Cap> caps;
    for (const Blob& b : blobs) {
        const float la = b.lat * Math::Deg2Rad, lo = b.lon * Math::Deg2Rad, r = b.radius * Math::Deg2Rad;
        caps.push_back({{-std::cos(la) * std::sin(lo), std::sin(la), std::cos(la) * std::cos(lo)},
                        std::cos(r),
                        std::sin(r)});
    }
    return caps;
}

// Whether `d` lies within a cap widened by `wobble` degrees: the angle to its centre
// is below radius + wobble, that is the dot product above cos(radius + wobble).
bool InCaps(const std::vector<Cap>& caps, Vector3 d, float wobble) {
    const float cw = std::cos(wobble * Math::Deg2Rad), sw = std::sin(wobble * Math::Deg2Rad);
    for (const Cap& c : caps)
        if (glm::dot(c.centre, d) > c.cosRadius * cw - c.sinRadius * sw)
            return true;
    return false;
}

// 0 ocean, 1 land, 2 desert, 3 ice; `d` a unit direction with +Y north and
// longitude 0 towards +Z (east towards −X, so a viewer in front sees east on the right).
int GlobeRegion(Vector3 d) {
    static const std::vector<Cap> land = Caps(LandBlobs), desert = Caps(DesertBlobs);
    const float lat = std::asin(Math::Clamp(d.y, -1.f, 1.f)) * Math::Rad2Deg;
    const float w = Wobble(d);
    if (lat < -67.f + w * 0.6f || lat > 80.f + w * 0.5f)
        return 3;
    if (InCaps(desert, d, w * 0.5f))
        return 2;
    if (InCaps(land, d, w))
        return 1;
    return 0;
}

// A faceted sphere split by region: one mesh per region, each triangle judged by its centre.
std::array<Kit::MeshPtr, 4> GlobeSurfaces(float radius) {
    constexpr int segments = 48, rings = 32;
    std::array<Kit::MeshPtr, 4> meshes;
    for (auto& m : meshes) {
        m = std::make_shared<Engine::Render::Mesh>();
        m->name = "GlobeSurface";
    }
    auto dir = [&](int c, int r) {
        const float theta = 2.f * Math::Pi * static_cast<float>(c) / segments;
        const float phi = Math::Pi * static_cast<float>(r) / rings;
        return Vector3(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
    };
    auto triangle = [&](Vector3 a, Vector3 b, Vector3 c) {
        if (glm::length2(glm::cross(b - a, c - a)) < 1e-12f)
            return;
        auto& m = meshes[static_cast<std::size_t>(GlobeRegion(Math::Normalized(a + b + c)))];
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        for (const Vector3& n : {a, b, c})
            m->vertices.push_back({n * radius, n});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2});
    };
    for (int r = 0; r < rings; ++r)
        for (int c = 0; c < segments; ++c) {
            // Alternate the diagonal so the facets do not all lean one way.
            if ((r + c) % 2 == 0) {
                triangle(dir(c, r), dir(c + 1, r), dir(c + 1, r + 1));
                triangle(dir(c, r), dir(c + 1, r + 1), dir(c, r + 1));
            } else {
                triangle(dir(c, r), dir(c + 1, r), dir(c, r + 1));
                triangle(dir(c + 1, r), dir(c + 1, r + 1), dir(c, r + 1));
            }
        }
    for (auto& m : meshes)
        m->FixWinding();
    return meshes;
}

} // namespace

// EarthGlobe ------------------------------------------------------------------------
// 0.45 m tall: a faceted Earth tilted on its axis in a gold half meridian; the
// walnut stand stays on the desk when the globe is taken.

ItemModel EarthGlobe(Engine::Transform& parent) {
    constexpr float ballRadius = 0.15f, ringRadius = 0.165f, tilt = 23.5f;
    constexpr float centreY = 0.115f + ringRadius; // the stem reaches the ring's lowest point
    static const Kit::MaterialSet materials{Lit(Ocean), Lit(Land), Lit(Desert), Lit(Ice), Lit(Gold)};
    static const Kit::MaterialSet standMaterials{Lit(Walnut), Lit(Brass)};

    ItemModel model = NewItem(parent, "EarthGlobe", materials);
    Engine::Transform& root = model.root->GetTransform();

    Engine::GameObject& stand = Kit::Child(root, "Stand");
    Kit::Attach(stand,
                Kit::Cached("EarthGlobe/Stand",
                            [] {
                                MeshBuilder b(standMaterials);
                                const std::array<Vector2, 6> foot{Vector2{0, 0},   {0.115f, 0},
                                                                  {0.12f, 0.012f}, {0.105f, 0.028f},
                                                                  {0.03f, 0.036f}, {0, 0.036f}};
                                b.Add(Shapes::Lathe(foot, 24), Kit::Place({0, 0, 0}), Lit(Walnut));
                                b.Cylinder(0.012f, 0.09f, {0, 0.075f, 0}, Lit(Brass), {}, 12);
                                b.Sphere(Vector3(0.018f), {0, 0.045f, 0}, Lit(Brass), {}, 12, 8);
                                return b.Build("EarthGlobe.Stand");
                            }),
                standMaterials);
    AddRemaining(model, stand, false);

    Engine::GameObject& globe = Kit::Child(root, "Globe", {0, centreY, 0}, Math::Euler(0, 0, tilt));
    AddBody(model, globe, Kit::Cached("EarthGlobe/Globe", [] {
                MeshBuilder b(materials);
                const Quaternion facing = Math::Euler(0, 15, 0); // the Atlantic towards the front
                const auto regions = GlobeSurfaces(ballRadius);
                for (std::size_t region = 0; region < regions.size(); ++region)
                    b.Add(regions[region], Kit::Place({0, 0, 0}, facing), materials.All()[region]);
                // The half meridian on the −X side, from pole to pole, and its pins.
                const auto arc = Shapes::ArcPoints(ringRadius, 90.f, 270.f, 24);
                b.Add(Shapes::Sweep(arc, 0.0075f, 8), Kit::Place({0, 0, 0}), Lit(Gold));
                b.Cylinder(0.006f, 0.03f, {0, ringRadius - 0.012f, 0}, Lit(Gold), {}, 8);
                b.Cylinder(0.006f, 0.03f, {0, -ringRadius + 0.012f, 0}, Lit(Gold), {}, 8);
                b.Sphere(Vector3(0.011f), {0, ringRadius + 0.004f, 0}, Lit(Gold), {}, 10, 6);
                return b.Build("EarthGlobe.Globe");
            }));
    return model;
}

// Laptop ------------------------------------------------------------------------------
// 0.33 m wide, open at 110°. The screen is the child "Display", turning about the
// hinge on its local X: local Euler (90, 0, 0) closes it flat on the keyboard,
// (−20, 0, 0) is the open look built here.

ItemModel Laptop(Engine::Transform& parent) {
    constexpr float width = 0.33f, depth = 0.23f, baseHeight = 0.018f;
    constexpr float hingeY = baseHeight + 0.007f, hingeZ = -depth * 0.5f + 0.006f;
    constexpr float lidHeight = 0.222f, lidThickness = 0.008f;
    static const Kit::MaterialSet materials{Lit(Silver),
                                            Kit::Detail(Lit(Charcoal)),
                                            Kit::Detail(Lit(KeyGrey)),
                                            Kit::Detail(Lit(Steel)),
                                            Kit::Detail(Lit(Graphite)),
                                            Kit::Detail(Glow(ScreenBlue)),
                                            Kit::Detail(Glow(White)),
                                            Kit::Detail(Glow(Teal)),
                                            Kit::Detail(Glow(Yellow)),
                                            Kit::Detail(Glow(Pink)),
                                            Kit::Detail(Glow(Green)),
                                            Kit::Detail(Lit(Orange))};

    ItemModel model = NewItem(parent, "Laptop", materials);
    Engine::Transform& root = model.root->GetTransform();

    AddBody(model, *model.root, Kit::Cached("Laptop/Base", [] {
                MeshBuilder b(materials);
                b.Rounded({width, baseHeight, depth}, 0.006f, {0, baseHeight * 0.5f, 0}, Lit(Silver));
                // Keyboard well and keys.
                const float kbZ = -0.028f;
                b.Box({0.292f, 0.002f, 0.112f}, {0, baseHeight + 0.0005f, kbZ}, Kit::Detail(Lit(Charcoal)));
                // Four rows of keys from the back, then the space bar nearest the user (+Z).
                constexpr int cols = 13, rows = 4;
                const float pitch = 0.0215f;
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < cols; ++c) {
                        const float x = (static_cast<float>(c) - (cols - 1) * 0.5f) * pitch;
                        const float z = kbZ - 0.043f + static_cast<float>(r) * pitch;
                        b.Box({pitch - 0.004f, 0.0035f, pitch - 0.0045f}, {x, baseHeight + 0.0015f, z},
                              Kit::Detail(Lit(KeyGrey)));
                    }
                b.Box({0.12f, 0.0035f, pitch - 0.0045f}, {0, baseHeight + 0.0015f, kbZ - 0.043f + 4 * pitch},
                      Kit::Detail(Lit(KeyGrey)));
                // Touchpad and hinge barrel.
                b.Rounded({0.105f, 0.002f, 0.058f}, 0.001f, {0, baseHeight + 0.0003f, 0.074f},
                          Kit::Detail(Lit(Steel)));
                b.Cylinder(0.0065f, width - 0.06f, {0, hingeY - 0.001f, hingeZ}, Kit::Detail(Lit(Graphite)),
                           {0, 0, 90}, 10);
                return b.Build("Laptop.Base");
            }));

    Engine::GameObject& display = Kit::Child(root, "Display", {0, hingeY, hingeZ}, Math::Euler(-20, 0, 0));
    AddBody(model, display, Kit::Cached("Laptop/Display", [] {
                MeshBuilder b(materials);
                // The lid stands on the hinge along local +Y, its screen facing local +Z.
                b.Rounded({width, lidHeight, lidThickness}, 0.004f,
                          {0, lidHeight * 0.5f, -lidThickness * 0.5f}, Lit(Silver));
                b.Box({width - 0.008f, lidHeight - 0.008f, 0.002f}, {0, lidHeight * 0.5f, 0.0005f},
                      Kit::Detail(Lit(Charcoal)));
                const float sy = lidHeight * 0.5f + 0.004f, sz = 0.0018f;
                b.Box({0.296f, 0.186f, 0.001f}, {0, sy, sz}, Kit::Detail(Glow(ScreenBlue)));
                // A window with a title bar, and a column of icons: it reads as a screen from afar.
                // Local +X is the viewer's left: the icons sit on the left, the window right of centre.
                b.Box({0.17f, 0.11f, 0.001f}, {-0.03f, sy - 0.01f, sz + 0.0008f}, Kit::Detail(Glow(White)));
                b.Box({0.17f, 0.018f, 0.001f}, {-0.03f, sy + 0.054f, sz + 0.0008f}, Kit::Detail(Glow(Teal)));
                const Kit::Paint icons[] = {Kit::Detail(Glow(Yellow)), Kit::Detail(Glow(Pink)),
                                            Kit::Detail(Glow(Green))};
                for (int i = 0; i < 3; ++i)
                    b.Box({0.024f, 0.024f, 0.001f},
                          {0.115f, sy + 0.055f - 0.042f * static_cast<float>(i), sz + 0.0008f}, icons[i]);
                // A round sticker on the back of the lid.
                b.Cylinder(0.025f, 0.001f, {0, lidHeight * 0.55f, -lidThickness - 0.0004f},
                           Kit::Detail(Lit(Orange)), {90, 0, 0}, 16);
                return b.Build("Laptop.Display");
            }));
    return model;
}

// Projector ----------------------------------------------------------------------------
// A table projector, 0.28 m wide: white body with an orange band, a big lens on
// the front (+Z), vents, and rubber feet.

ItemModel Projector(Engine::Transform& parent) {
    constexpr float w = 0.28f, h = 0.095f, d = 0.22f, foot = 0.012f;
    static const Kit::MaterialSet materials{Lit(White),
                                            Lit(Orange),
                                            Lit(Graphite),
                                            Kit::Detail(Glow(LensGlass)),
                                            Kit::Detail(Lit(Chrome)),
                                            Kit::Detail(Lit(Charcoal)),
                                            Lit(Rubber),
                                            Kit::Detail(Lit(Red))};
    ItemModel model = NewItem(parent, "Projector", materials);
    AddBody(
        model, *model.root, Kit::Cached("Projector/Body", [] {
            MeshBuilder b(materials);
            const float cy = foot + h * 0.5f;
            b.Rounded({w, h, d}, 0.022f, {0, cy, 0}, Lit(White));
            b.Rounded({w + 0.004f, 0.022f, d + 0.004f}, 0.008f, {0, foot + 0.036f, 0}, Lit(Orange));
            // Lens: a barrel standing out of the front, glass and a bright ring.
            const Vector3 lens{-0.07f, cy + 0.004f, d * 0.5f};
            b.Cylinder(0.047f, 0.04f, lens + Vector3(0, 0, 0.005f), Lit(Graphite), {90, 0, 0}, 24);
            b.Add(Engine::Render::Primitives::Torus(0.04f, 0.006f, 24, 8),
                  Kit::Place(lens + Vector3(0, 0, 0.025f), Vector3(90, 0, 0)), Kit::Detail(Lit(Chrome)));
            b.Cylinder(0.036f, 0.004f, lens + Vector3(0, 0, 0.024f), Kit::Detail(Glow(LensGlass)), {90, 0, 0},
                       24);
            // Vents on the other side of the front, buttons and a focus wheel on top.
            for (int i = 0; i < 4; ++i)
                b.Box({0.09f, 0.007f, 0.004f},
                      {0.065f, cy + 0.024f - 0.016f * static_cast<float>(i), d * 0.5f},
                      Kit::Detail(Lit(Charcoal)));
            b.Cylinder(0.008f, 0.004f, {0.09f, foot + h, -0.05f}, Kit::Detail(Lit(Red)), {}, 12);
            b.Cylinder(0.007f, 0.004f, {0.06f, foot + h, -0.05f}, Kit::Detail(Lit(Charcoal)), {}, 12);
            b.Cylinder(0.02f, 0.01f, {-0.07f, foot + h - 0.002f, 0.04f}, Kit::Detail(Lit(Charcoal)), {}, 16);
            for (float x : {-w * 0.38f, w * 0.38f})
                for (float z : {-d * 0.36f, d * 0.36f})
                    b.Cylinder(0.014f, foot + 0.004f, {x, (foot + 0.004f) * 0.5f, z}, Lit(Rubber), {}, 10);
            return b.Build("Projector.Body");
        }));
    return model;
}

// WallClock -----------------------------------------------------------------------------
// 0.32 m across, hanging on a hook that stays on the wall. It shows ten past ten.

ItemModel WallClock(Engine::Transform& parent) {
    // The face is unlit so it stays white on walls the sun only grazes.
    static const Kit::MaterialSet materials{Lit(Red), Glow(Paper), Kit::Detail(Lit(Ink)),
                                            Kit::Detail(Lit(Red)), Kit::Detail(Lit(Gold))};
    static const Kit::MaterialSet hookMaterials{Lit(Steel)};
    ItemModel model = NewItem(parent, "WallClock", materials);
    model.wallMounted = true;
    Engine::Transform& root = model.root->GetTransform();

    Engine::GameObject& hook = Kit::Child(root, "Hook");
    Kit::Attach(hook,
                Kit::Cached("WallClock/Hook",
                            [] {
                                MeshBuilder b(hookMaterials);
                                b.Rounded({0.03f, 0.014f, 0.012f}, 0.003f, {0, 0.125f, 0.006f}, Lit(Steel));
                                return b.Build("WallClock.Hook");
                            }),
                hookMaterials);
    AddRemaining(model, hook, false);

    AddBody(model, *model.root, Kit::Cached("WallClock/Body", [] {
                MeshBuilder b(materials);
                // The rim, turned about +Y and laid so its axis is +Z (out of the wall).
                const std::array<Vector2, 9> rim{Vector2{0, 0.004f}, {0.152f, 0.004f}, {0.162f, 0.016f},
                                                 {0.162f, 0.04f},    {0.154f, 0.054f}, {0.142f, 0.056f},
                                                 {0.136f, 0.048f},   {0.136f, 0.03f},  {0, 0.03f}};
                b.Add(Shapes::Lathe(rim, 32), Kit::Place({0, 0, 0}, Vector3(90, 0, 0)), Lit(Red));
                b.Cylinder(0.137f, 0.004f, {0, 0, 0.031f}, Glow(Paper), {90, 0, 0}, 32);
                const float faceZ = 0.034f;
                // Clock angle θ: 0 at twelve, clockwise as seen from the front.
                auto at = [](float theta, float r) {
                    const float a = theta * Math::Deg2Rad;
                    return Vector3(-std::sin(a) * r, std::cos(a) * r, 0.f);
                };
                for (int i = 0; i < 12; ++i) {
                    const float theta = 30.f * static_cast<float>(i);
                    const bool major = i % 3 == 0;
                    const Vector3 size =
                        major ? Vector3(0.011f, 0.03f, 0.003f) : Vector3(0.006f, 0.016f, 0.003f);
                    b.Box(size, at(theta, major ? 0.11f : 0.117f) + Vector3(0, 0, faceZ),
                          Kit::Detail(Lit(Ink)), {0, 0, theta});
                }
                auto hand = [&](float theta, float length, float widthOf, float z, const Kit::Paint& paint) {
                    b.Rounded({widthOf, length, 0.003f}, widthOf * 0.45f,
                              at(theta, length * 0.5f - 0.012f) + Vector3(0, 0, z), paint, {0, 0, theta});
                };
                hand(305.f, 0.075f, 0.014f, faceZ + 0.003f, Kit::Detail(Lit(Ink)));
                hand(60.f, 0.112f, 0.01f, faceZ + 0.006f, Kit::Detail(Lit(Ink)));
                hand(200.f, 0.125f, 0.004f, faceZ + 0.009f, Kit::Detail(Lit(Red)));
                b.Cylinder(0.011f, 0.006f, {0, 0, faceZ + 0.01f}, Kit::Detail(Lit(Gold)), {90, 0, 0}, 16);
                return b.Build("WallClock.Body");
            }));
    return model;
}

// Trophy ---------------------------------------------------------------------------------
// 0.34 m tall: a gold cup with two handles on a navy plinth with a gold plate.

ItemModel Trophy(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Gold), Lit(GoldLight), Lit(Navy),
                                            Kit::Detail(Lit(GoldLight))};
    ItemModel model = NewItem(parent, "Trophy", materials);
    AddBody(model, *model.root, Kit::Cached("Trophy/Body", [] {
                MeshBuilder b(materials);
                b.Rounded({0.16f, 0.045f, 0.16f}, 0.008f, {0, 0.0225f, 0}, Lit(Navy));
                b.Rounded({0.12f, 0.035f, 0.12f}, 0.006f, {0, 0.0625f, 0}, Lit(Navy));
                b.Box({0.085f, 0.022f, 0.003f}, {0, 0.0225f, 0.0805f}, Kit::Detail(Lit(GoldLight)));
                const std::array<Vector2, 14> cup{
                    Vector2{0, 0.08f}, {0.045f, 0.08f},  {0.03f, 0.09f},   {0.014f, 0.105f}, {0.012f, 0.14f},
                    {0.026f, 0.15f},   {0.014f, 0.162f}, {0.022f, 0.178f}, {0.055f, 0.192f}, {0.083f, 0.23f},
                    {0.096f, 0.29f},   {0.1f, 0.332f},   {0.088f, 0.332f}, {0, 0.27f}};
                b.Add(Shapes::Lathe(cup, 24, 50.f), Kit::Place({0, 0, 0}), Lit(Gold));
                b.Add(Engine::Render::Primitives::Torus(0.096f, 0.007f, 24, 8), Kit::Place({0, 0.333f, 0}),
                      Lit(GoldLight));
                b.Add(Engine::Render::Primitives::Torus(0.088f, 0.005f, 24, 6), Kit::Place({0, 0.262f, 0}),
                      Lit(GoldLight));
                // Handles: C shapes on both sides.
                for (float side : {1.f, -1.f}) {
                    std::vector<Vector3> path;
                    for (const Vector3& p : Shapes::ArcPoints(0.042f, 80.f, -80.f, 12))
                        path.push_back({side * (0.088f + p.x), 0.268f + p.y, 0.f});
                    b.Add(Shapes::Sweep(path, 0.009f, 8), Kit::Place({0, 0, 0}), Lit(Gold));
                }
                return b.Build("Trophy.Body");
            }));
    return model;
}

// NamePlate ---------------------------------------------------------------------------------
// A desk name plate, 0.25 m wide: a walnut block holding a gold plate tilted
// back, with a name and a title on it.

ItemModel NamePlate(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Walnut), Lit(Gold), Kit::Detail(Lit(Ink)),
                                            Kit::Detail(Lit(Navy))};
    ItemModel model = NewItem(parent, "NamePlate", materials);
    AddBody(model, *model.root, Kit::Cached("NamePlate/Body", [] {
                MeshBuilder b(materials);
                b.Rounded({0.25f, 0.022f, 0.07f}, 0.006f, {0, 0.011f, 0}, Lit(Walnut));
                // The wedge behind the plate: a right triangle in (−z, y), extruded along X.
                const std::array<Vector2, 3> wedge{Vector2{0.03f, 0.f}, {-0.008f, 0.f}, {0.03f, 0.062f}};
                b.Add(Shapes::Prism(wedge, 0.22f), Kit::Place({0, 0.02f, -0.005f}, Vector3(0, 90, 0)),
                      Lit(Walnut));
                const Quaternion tilt = Math::Euler(-31.5f, 0, 0);
                const Vector3 plate{0, 0.052f, 0.006f};
                b.Add(Engine::Render::Primitives::RoundedBox({0.24f, 0.07f, 0.006f}, 0.003f, 2),
                      Kit::Place(plate, tilt), Lit(Gold));
                auto onPlate = [&](Vector3 local) { return plate + tilt * local; };
                b.Add(Engine::Render::Primitives::Box({0.16f, 0.016f, 0.002f}),
                      Kit::Place(onPlate({0, 0.01f, 0.0035f}), tilt), Kit::Detail(Lit(Ink)));
                b.Add(Engine::Render::Primitives::Box({0.1f, 0.008f, 0.002f}),
                      Kit::Place(onPlate({0, -0.016f, 0.0035f}), tilt), Kit::Detail(Lit(Navy)));
                return b.Build("NamePlate.Body");
            }));
    return model;
}

// FamilyPhoto --------------------------------------------------------------------------------
// A standing photo frame, 0.2 m wide, leaning back on its strut: a parent and a
// child on a green hill under a sunny sky.

ItemModel FamilyPhoto(Engine::Transform& parent) {
    constexpr float fw = 0.2f, fh = 0.25f, fd = 0.02f, border = 0.024f;
    static const Kit::MaterialSet materials{Lit(FrameWood),
                                            Lit(Walnut),
                                            Kit::Detail(Lit(Paper)),
                                            Kit::Detail(Lit(Sky)),
                                            Kit::Detail(Lit(Land)),
                                            Kit::Detail(Lit(Green)),
                                            Kit::Detail(Glow(Yellow)),
                                            Kit::Detail(Lit(ShirtBlue)),
                                            Kit::Detail(Lit(ShirtRed)),
                                            Kit::Detail(Lit(Skin)),
                                            Kit::Detail(Lit(Hair))};
    ItemModel model = NewItem(parent, "FamilyPhoto", materials);
    AddBody(model, *model.root, Kit::Cached("FamilyPhoto/Body", [] {
                MeshBuilder b(materials);
                // The frame leans back by 12° about its bottom edge; `f` maps frame space to the model.
                const Quaternion lean = Math::Euler(-12, 0, 0);
                auto f = [&](Vector3 p) { return lean * p; };
                auto add = [&](Engine::Render::MeshPtr mesh, Vector3 p, const Kit::Paint& paint,
                               Vector3 scale = Vector3(1.f), Vector3 euler = Vector3(0.f)) {
                    b.Add(std::move(mesh), Kit::Place(f(p), lean * Math::Euler(euler), scale), paint);
                };
                namespace P = Engine::Render::Primitives;
                const float cz = -fd * 0.5f;
                add(P::RoundedBox({fw, border, fd}, 0.006f, 2), {0, border * 0.5f, cz}, Lit(FrameWood));
                add(P::RoundedBox({fw, border, fd}, 0.006f, 2), {0, fh - border * 0.5f, cz}, Lit(FrameWood));
                add(P::RoundedBox({border, fh - 2 * border + 0.004f, fd}, 0.006f, 2),
                    {-(fw - border) * 0.5f, fh * 0.5f, cz}, Lit(FrameWood));
                add(P::RoundedBox({border, fh - 2 * border + 0.004f, fd}, 0.006f, 2),
                    {(fw - border) * 0.5f, fh * 0.5f, cz}, Lit(FrameWood));
                // Back board, mat and picture.
                const float iw = fw - 2 * border, ih = fh - 2 * border;
                add(P::Box({fw - 0.01f, fh - 0.01f, 0.004f}), {0, fh * 0.5f, -fd + 0.002f}, Lit(Walnut));
                add(P::Box({iw + 0.002f, ih + 0.002f, 0.003f}), {0, fh * 0.5f, cz - 0.002f},
                    Kit::Detail(Lit(Paper)));
                const float pw = iw - 0.016f, ph = ih - 0.016f, pz = cz;
                add(P::Box({pw, ph, 0.002f}), {0, fh * 0.5f, pz}, Kit::Detail(Lit(Sky)));
                const float ground = border + 0.008f + ph * 0.3f;
                add(P::Box({pw, ph * 0.3f, 0.002f}), {0, border + 0.008f + ph * 0.15f, pz + 0.0008f},
                    Kit::Detail(Lit(Land)));
                add(Shapes::RingSector(0.f, 0.07f, 0.f, 180.f, 0.002f, 16),
                    {-0.03f, ground - 0.001f, pz + 0.0006f}, Kit::Detail(Lit(Green)));
                add(P::Cylinder(0.016f, 0.002f, 16), {0.045f, fh - border - 0.03f, pz + 0.0009f},
                    Kit::Detail(Glow(Yellow)), Vector3(1.f), {90, 0, 0});
                // A parent and a child, flattened onto the picture.
                auto person = [&](float x, float bodyH, float bodyW, const Kit::Paint& shirt) {
                    const float z = pz + 0.0025f;
                    add(P::Capsule(0.5f, 2.f, 12, 3), {x, ground + bodyH * 0.5f - 0.004f, z}, shirt,
                        {bodyW * 0.5f, bodyH * 0.5f, 0.002f});
                    const float headR = bodyW * 0.42f;
                    add(P::Sphere(1.f, 12, 8), {x, ground + bodyH + headR * 0.9f - 0.004f, z + 0.0005f},
                        Kit::Detail(Lit(Skin)), {headR, headR, 0.002f});
                    add(P::Sphere(1.f, 12, 6), {x, ground + bodyH + headR * 1.35f - 0.004f, z + 0.0003f},
                        Kit::Detail(Lit(Hair)), {headR * 1.05f, headR * 0.7f, 0.002f});
                };
                person(-0.02f, 0.07f, 0.05f, Kit::Detail(Lit(ShirtBlue)));
                person(0.03f, 0.046f, 0.038f, Kit::Detail(Lit(ShirtRed)));
                // The strut holding it up from behind.
                const Vector3 top = f({0, fh * 0.62f, -fd});
                const Vector3 foot{0, 0.003f, top.z - 0.09f};
                const Vector3 mid = (top + foot) * 0.5f;
                const Vector3 along = Engine::Math::Normalized(top - foot);
                b.Add(P::Box({0.04f, glm::length(top - foot), 0.006f}),
                      Kit::Place(mid, Engine::Math::LookRotation(glm::cross(along, Vector3(1, 0, 0)), along)),
                      Lit(Walnut));
                return b.Build("FamilyPhoto.Body");
            }));
    return model;
}

// PermissionForm -------------------------------------------------------------------------------
// A form on a clipboard lying on a desk (face up, the clip away from the viewer at
// −Z), 0.31 m long: a title, lines of text, a signature and a red stamp. Carried
// in the grip pose.

ItemModel PermissionForm(Engine::Transform& parent) {
    constexpr float bw = 0.23f, bl = 0.31f, bt = 0.008f;
    static const Kit::MaterialSet materials{Lit(Clipboard),
                                            Lit(Paper),
                                            Lit(Silver),
                                            Kit::Detail(Lit(Ink)),
                                            Kit::Detail(Lit(InkLight)),
                                            Kit::Detail(Lit(Blue)),
                                            Kit::Detail(Lit(Red))};
    ItemModel model = NewItem(parent, "PermissionForm", materials);
    model.gripOnly = true;
    AddBody(model, *model.root, Kit::Cached("PermissionForm/Body", [] {
                MeshBuilder b(materials);
                b.Rounded({bw, bt, bl}, 0.0035f, {0, bt * 0.5f, 0}, Lit(Clipboard));
                const float py = bt + 0.001f;
                b.Box({0.205f, 0.002f, 0.265f}, {0, py, 0.012f}, Lit(Paper));
                b.Rounded({0.1f, 0.014f, 0.04f}, 0.005f, {0, bt + 0.006f, -bl * 0.5f + 0.03f}, Lit(Silver));
                const float ty = py + 0.0012f;
                b.Box({0.12f, 0.001f, 0.014f}, {-0.02f, ty, -0.08f}, Kit::Detail(Lit(Ink)));
                for (int i = 0; i < 6; ++i) {
                    const float len = i % 3 == 2 ? 0.11f : 0.165f;
                    b.Box({len, 0.001f, 0.006f},
                          {-0.0825f + len * 0.5f, ty, -0.045f + 0.022f * static_cast<float>(i)},
                          Kit::Detail(Lit(InkLight)));
                }
                // The signature line and a squiggle on it.
                b.Box({0.09f, 0.001f, 0.002f}, {-0.04f, ty, 0.11f}, Kit::Detail(Lit(Ink)));
                std::vector<Vector3> squiggle;
                for (int i = 0; i <= 24; ++i) {
                    const float t = static_cast<float>(i) / 24.f;
                    squiggle.push_back({-0.08f + 0.08f * t, ty + 0.001f,
                                        0.104f - 0.008f * std::sin(t * 14.f) * (1.f - 0.5f * t)});
                }
                b.Add(Shapes::Sweep(squiggle, 0.0016f, 5), Kit::Place({0, 0, 0}), Kit::Detail(Lit(Blue)));
                // The approval stamp.
                b.Add(Shapes::RingSector(0.017f, 0.024f, 0.f, 360.f, 0.001f, 24),
                      Kit::Place({0.058f, ty, 0.1f}, Vector3(90, 0, 0)), Kit::Detail(Lit(Red)));
                b.Box({0.026f, 0.001f, 0.006f}, {0.058f, ty, 0.1f}, Kit::Detail(Lit(Red)), {0, 30, 0});
                return b.Build("PermissionForm.Body");
            }));
    return model;
}

} // namespace Content::Models::Builders
