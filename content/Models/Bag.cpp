// The loot sack the hand drops its catch into: a lumpy burlap sack gathered
// by a rope round its neck, the cloth above it flaring open in folds, and a gold
// coin patch on the front.

#include "Kit.h"
#include "Models.h"
#include "Palette.h"
#include "Shapes.h"

#include <array>
#include <cmath>

namespace Content::Models {

namespace {

using Engine::Vector2;
using Engine::Vector3;
namespace Math = Engine::Math;

constexpr float LipY = 0.67f, NeckY = 0.56f;

// How much the cloth's radius strays at height y and angle a: folds open above
// the rope, soft lumps of the loot below it.
float ClothFactor(float y, float a) {
    const float folds = 0.13f * Math::Clamp01((y - 0.54f) / (LipY - 0.54f));
    const float lumps = 0.05f * std::sin(Math::Pi * Math::Clamp01(y / 0.48f));
    return 1.f + folds * std::sin(9.f * a + 0.6f) +
           lumps * (std::sin(3.f * a + 1.f) + 0.7f * std::sin(5.f * a + 2.f));
}

// A surface of revolution whose radius follows ClothFactor. Normals come from the
// faces around each vertex, turned outwards (or inwards for the inside).
Kit::MeshPtr Cloth(std::span<const Vector2> profile, bool inside) {
    constexpr int segments = 40;
    auto m = std::make_shared<Engine::Render::Mesh>();
    m->name = "Cloth";
    const int rows = static_cast<int>(profile.size());
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.f * Math::Pi * static_cast<float>(i) / segments;
            const float r = profile[static_cast<std::size_t>(j)].x *
                            ClothFactor(profile[static_cast<std::size_t>(j)].y, a);
            m->vertices.push_back(
                {{r * std::cos(a), profile[static_cast<std::size_t>(j)].y, r * std::sin(a)}, Vector3(0.f)});
        }
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i < segments; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (segments + 1) + i);
            const auto b = a + static_cast<std::uint32_t>(segments + 1);
            m->indices.insert(m->indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    // Accumulate face normals (the index order above is consistent), then orient them.
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        auto& v0 = m->vertices[m->indices[t]];
        auto& v1 = m->vertices[m->indices[t + 1]];
        auto& v2 = m->vertices[m->indices[t + 2]];
        const Vector3 n = glm::cross(v1.position - v0.position, v2.position - v0.position);
        v0.normal += n;
        v1.normal += n;
        v2.normal += n;
    }
    // The seam column shares positions with the first: share its normals too.
    for (int j = 0; j < rows; ++j) {
        auto& first = m->vertices[static_cast<std::size_t>(j * (segments + 1))];
        auto& last = m->vertices[static_cast<std::size_t>(j * (segments + 1) + segments)];
        first.normal = last.normal = first.normal + last.normal;
    }
    float outward = 0.f;
    for (const auto& v : m->vertices)
        outward += glm::dot(v.normal, Vector3(v.position.x, 0.f, v.position.z));
    const float flip = (outward < 0.f) != inside ? -1.f : 1.f;
    for (auto& v : m->vertices)
        v.normal = Math::Normalized(v.normal * 1e4f) * flip;
    std::vector<std::uint32_t> kept;
    for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
        const Vector3 p0 = m->vertices[m->indices[t]].position, p1 = m->vertices[m->indices[t + 1]].position,
                      p2 = m->vertices[m->indices[t + 2]].position;
        if (glm::length2(glm::cross(p1 - p0, p2 - p0)) > 1e-14f)
            kept.insert(kept.end(), {m->indices[t], m->indices[t + 1], m->indices[t + 2]});
    }
    m->indices.swap(kept);
    m->FixWinding();
    return m;
}

} // namespace

BagModel BuildBag(Engine::Transform& parent) {
    using namespace Palette;
    namespace Prim = Engine::Render::Primitives;
    static const Kit::MaterialSet materials{Lit(Sack), Lit(SackDark),  Lit(SackInside), Lit(Rope),
                                            Lit(Gold), Lit(GoldLight), Lit(Walnut)};
    BagModel bag;
    bag.root = &Kit::Child(parent, "Bag");
    Kit::AttachOnDraw(
        *bag.root,

        "Bag/Sack",
        [] {
            Kit::MeshBuilder b(materials);
            const std::array<Vector2, 12> outside{Vector2{0, 0},    {0.16f, 0.01f},  {0.25f, 0.07f},
                                                  {0.285f, 0.2f},   {0.272f, 0.34f}, {0.2f, 0.46f},
                                                  {0.152f, 0.53f},  {0.14f, NeckY},  {0.168f, 0.6f},
                                                  {0.205f, 0.645f}, {0.226f, LipY},  {0.222f, LipY + 0.006f}};
            b.Add(Cloth(outside, false), Kit::Place({0, 0, 0}), Lit(Sack));
            const std::array<Vector2, 5> inside{
                Vector2{0.222f, LipY + 0.006f}, {0.2f, 0.645f}, {0.15f, 0.6f}, {0.11f, NeckY}, {0, 0.5f}};
            b.Add(Cloth(inside, true), Kit::Place({0, 0, 0}), Lit(SackInside));
            // The rope round the neck, its knot and two ends.
            b.Add(Prim::Torus(0.146f, 0.016f, 24, 8), Kit::Place({0, NeckY, 0}), Lit(Rope));
            b.Sphere(Vector3(0.028f), {0.09f, NeckY - 0.005f, 0.125f}, Lit(Rope), {}, 12, 8);
            const std::array<Vector3, 4> endA{Vector3{0.09f, NeckY - 0.01f, 0.13f},
                                              {0.12f, 0.5f, 0.17f},
                                              {0.14f, 0.45f, 0.2f},
                                              {0.14f, 0.4f, 0.215f}};
            const std::array<Vector3, 4> endB{Vector3{0.09f, NeckY - 0.01f, 0.13f},
                                              {0.06f, 0.5f, 0.19f},
                                              {0.05f, 0.45f, 0.225f},
                                              {0.06f, 0.4f, 0.24f}};
            b.Add(Shapes::Sweep(endA, 0.013f, 8), Kit::Place({0, 0, 0}), Lit(Rope));
            b.Add(Shapes::Sweep(endB, 0.013f, 8), Kit::Place({0, 0, 0}), Lit(Rope));
            // A gold coin patch on the front with a dollar sign, and a darker mend. Seen
            // from the front, local +X is the viewer's left: a viewer's angle a is 180 − a here.
            const Vector3 coin{0, 0.24f, 0.286f};
            b.Cylinder(0.085f, 0.014f, coin, Lit(Gold), {90, 0, 0}, 24);
            b.Add(Shapes::RingSector(0.07f, 0.08f, 0.f, 360.f, 0.006f, 24),
                  Kit::Place(coin + Vector3(0, 0, 0.008f)), Lit(GoldLight));
            const Vector3 sign = coin + Vector3(0, 0, 0.009f);
            b.Add(Shapes::RingSector(0.014f, 0.024f, -90.f, 180.f, 0.006f, 12),
                  Kit::Place(sign + Vector3(0, 0.019f, 0)), Lit(Walnut));
            b.Add(Shapes::RingSector(0.014f, 0.024f, 90.f, 360.f, 0.006f, 12),
                  Kit::Place(sign + Vector3(0, -0.019f, 0)), Lit(Walnut));
            b.Box({0.01f, 0.1f, 0.006f}, sign, Lit(Walnut));
            b.Rounded({0.09f, 0.08f, 0.02f}, 0.008f, {-0.2f, 0.14f, 0.19f}, Lit(SackDark), {8, -48, 10});
            return b.Build("Bag.Sack");
        },
        materials);
    Engine::GameObject& opening = Kit::Child(bag.root->GetTransform(), "Opening", {0, LipY - 0.01f, 0});
    bag.opening = &opening.GetTransform();
    bag.openingRadius = 0.185f;
    return bag;
}

} // namespace Content::Models
