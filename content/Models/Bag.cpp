// The loot sack the hand drops its catch into: a lumpy burlap sack with its
// mouth open, a rope tied round the neck and a gold coin patch on the front.

#include "Kit.h"
#include "Models.h"
#include "Palette.h"
#include "Shapes.h"

#include <array>

namespace Content::Models {

BagModel BuildBag(Engine::Transform& parent) {
    using namespace Palette;
    using Engine::Vector2;
    using Engine::Vector3;
    namespace Prim = Engine::Render::Primitives;
    constexpr float mouthY = 0.62f, mouthRadius = 0.185f;
    static const Kit::MaterialSet materials{Lit(Sack), Lit(SackDark),  Lit(SackInside), Lit(Rope),
                                            Lit(Gold), Lit(GoldLight), Lit(Walnut)};
    BagModel bag;
    bag.root = &Kit::Child(parent, "Bag");
    Kit::Attach(
        *bag.root,
        Kit::Cached(
            "Bag/Sack",
            [] {
                Kit::MeshBuilder b(materials);
                // Outside up to the flared lip, then down the inside to a dark floor.
                const std::array<Vector2, 10> outside{Vector2{0, 0},    {0.17f, 0.012f},
                                                      {0.26f, 0.08f},   {0.295f, 0.22f},
                                                      {0.275f, 0.38f},  {0.2f, 0.5f},
                                                      {0.158f, 0.55f},  {0.19f, 0.595f},
                                                      {0.205f, mouthY}, {0.195f, mouthY + 0.004f}};
                b.Add(Shapes::Lathe(outside, 24, 35.f), Kit::Place({0, 0, 0}), Lit(Sack));
                const std::array<Vector2, 4> inside{
                    Vector2{0.195f, mouthY + 0.004f}, {mouthRadius, 0.6f}, {0.145f, 0.555f}, {0, 0.5f}};
                b.Add(Shapes::Lathe(inside, 24, 35.f), Kit::Place({0, 0, 0}), Lit(SackInside));
                // Lumps of the loot inside, pressing out the cloth.
                b.Sphere({0.16f, 0.14f, 0.13f}, {0.12f, 0.2f, -0.1f}, Lit(Sack), {0, 30, 0}, 16, 10);
                b.Sphere({0.15f, 0.13f, 0.14f}, {-0.13f, 0.18f, -0.06f}, Lit(Sack), {0, -20, 0}, 16, 10);
                b.Sphere({0.13f, 0.12f, 0.12f}, {0.02f, 0.3f, -0.16f}, Lit(Sack), {}, 16, 10);
                // The rope round the neck, its knot and two ends.
                b.Add(Prim::Torus(0.162f, 0.016f, 24, 8), Kit::Place({0, 0.55f, 0}), Lit(Rope));
                b.Sphere(Vector3(0.028f), {0.1f, 0.545f, 0.13f}, Lit(Rope), {}, 12, 8);
                const std::array<Vector3, 4> endA{Vector3{0.1f, 0.54f, 0.14f},
                                                  {0.13f, 0.5f, 0.17f},
                                                  {0.15f, 0.45f, 0.19f},
                                                  {0.15f, 0.4f, 0.2f}};
                const std::array<Vector3, 4> endB{Vector3{0.1f, 0.54f, 0.14f},
                                                  {0.07f, 0.49f, 0.19f},
                                                  {0.06f, 0.44f, 0.22f},
                                                  {0.07f, 0.39f, 0.23f}};
                b.Add(Shapes::Sweep(endA, 0.013f, 8), Kit::Place({0, 0, 0}), Lit(Rope));
                b.Add(Shapes::Sweep(endB, 0.013f, 8), Kit::Place({0, 0, 0}), Lit(Rope));
                // A gold coin patch on the front with a dollar sign, and a darker mend. Seen
                // from the front, local +X is the viewer's left: a viewer's angle a is 180 − a here.
                const Vector3 coin{0, 0.25f, 0.292f};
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
            }),
        materials);
    Engine::GameObject& opening = Kit::Child(bag.root->GetTransform(), "Opening", {0, mouthY, 0});
    bag.opening = &opening.GetTransform();
    bag.openingRadius = mouthRadius;
    return bag;
}

} // namespace Content::Models
