// The toilet's props: the cubicles along the back wall, the sink counter
// under the mirrors, and the urinals.
//
//   furniture     ToiletStall, SinkCounter
//   on the walls  Urinal (hangs 0.45 m above the floor)

#include "PropKit.h"
#include "Shapes.h"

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

// A toilet bowl with its seat and cistern, its back at z = `back`.
void Toilet(MeshBuilder& b, float back) {
    // The 1.25 stretch along z turns the bowl's widest radius, 0.17, into 0.2125. Its rear
    // therefore reaches back + 0.2075, just clear of the cistern's front at back + 0.19.
    const float z = back + 0.42f;
    // Runs as Lathe expects: out along the foot, up the outer wall, then inwards over a flat top.
    // Both ends lie on the axis, so the bowl is a closed solid.
    const std::array<Vector2, 6> base{Vector2{0, 0},  {0.13f, 0},      {0.11f, 0.18f},
                                      {0.17f, 0.36f}, {0.155f, 0.38f}, {0, 0.38f}};
    b.Add(Shapes::Lathe(base, 18), Kit::Place({0, 0, z}, Vector3(0.f), {1.f, 1.f, 1.25f}), Lit(Porcelain));
    b.Add(Prim::Torus(0.15f, 0.025f, 18, 6), Kit::Place({0, 0.4f, z}, Vector3(0.f), {1.f, 1.f, 1.25f}),
          Lit(White));
    // The bowl's top is flat at 0.38, so the water is a thin disc laid over it, from 0.3825 to
    // 0.3875; any lower and the porcelain would hide it.
    b.Cylinder(0.12f, 0.005f, {0, 0.385f, z}, Lit(Water), {}, 16);
    b.Rounded({0.42f, 0.36f, 0.18f}, 0.03f, {0, 0.62f, back + 0.1f}, Lit(Porcelain));
    b.Rounded({0.44f, 0.04f, 0.2f}, 0.012f, {0, 0.81f, back + 0.1f}, Lit(PorcelainShade));
    b.Rounded({0.06f, 0.025f, 0.03f}, 0.01f, {0.14f, 0.83f, back + 0.1f}, Lit(Chrome));
}

PropModel ToiletStall(Engine::Transform& parent) {
    // Names the colours Toilet() uses as well as the stall's own. Being static, the set is made on
    // the first call and can be used in the lambda without a capture.
    static const Kit::MaterialSet materials{
        Lit(StallMint), Lit(StallMintDark), Lit(Chrome),         Lit(Porcelain),
        Lit(White),     Lit(Water),         Lit(PorcelainShade), Lit(Red)};
    return Single(parent, "ToiletStall", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 0.95f, d = 1.4f, y0 = 0.15f, h = 1.8f, panel = 0.035f;
        const float front = d * 0.5f - 0.04f, cy = y0 + h * 0.5f;
        for (float x : {-1.f, 1.f}) {
            // Spans z = -0.68 to 0.66, so the front edge ends inside the pilaster, which is
            // centred on z = 0.66.
            b.Rounded({panel, h, d - 0.06f}, 0.012f, {x * w * 0.5f, cy, -0.01f}, Lit(StallMint));
            // Pilaster at the front, standing on a chrome shoe.
            b.Rounded({0.12f, h + y0, panel}, 0.01f, {x * (w * 0.5f - 0.06f), (h + y0) * 0.5f, front},
                      Lit(StallMintDark));
            b.Box({0.13f, 0.08f, 0.05f}, {x * (w * 0.5f - 0.06f), 0.04f, front}, Lit(Chrome));
            b.Cylinder(0.018f, y0, {x * w * 0.5f, y0 * 0.5f, -d * 0.5f + 0.12f}, Lit(Chrome), {}, 10);
        }
        b.Cylinder(0.016f, w, {0, y0 + h + 0.03f, front}, Lit(Chrome), {0, 0, 90}, 10);
        // The door stands ajar, swung into the cubicle on its left hinge.
        constexpr float dw = w - 0.26f, swing = 38.f;
        const float a = swing * Engine::Math::Deg2Rad;
        const Vector3 hinge{-dw * 0.5f, cy, front};
        // Parts are placed by their centre, so the hinge edge stays put only if the centre moves
        // with the swing. At 38 degrees it goes from (0, 0.66) to about (-0.07, 0.45) in x and z,
        // towards the toilet.
        const Vector3 mid = hinge + Vector3(std::cos(a), 0.f, -std::sin(a)) * (dw * 0.5f);
        b.Rounded({dw, h - 0.05f, panel}, 0.012f, mid, Lit(StallMint), {0, swing, 0});
        // 7 cm short of the door's free edge, then 2.5 cm out along the door's turned front
        // normal. The door is 1.75 cm thick from its middle to its face, so the latch stands proud
        // of it.
        const Vector3 latch = hinge + Vector3(std::cos(a), 0.f, -std::sin(a)) * (dw - 0.07f) +
                              Vector3(std::sin(a), 0.f, std::cos(a)) * 0.025f;
        b.Rounded({0.06f, 0.03f, 0.02f}, 0.008f, latch, Lit(Chrome), {0, swing, 0});
        b.Box({0.04f, 0.025f, 0.01f}, latch + Vector3(0, 0.06f, 0), Lit(Red), {0, swing, 0});
        Toilet(b, -d * 0.5f);
        return b.Build("ToiletStall");
    });
}

PropModel SinkCounter(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(CounterStone), Lit(White),  Lit(Porcelain),
                                            Lit(Water),        Lit(Chrome), Lit(PorcelainShade)};
    return Single(parent, "SinkCounter", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 1.9f, d = 0.55f, h = 0.86f;
        b.Rounded({w, 0.06f, d}, 0.015f, {0, h - 0.03f, 0}, Lit(CounterStone));
        b.Rounded({w, 0.14f, 0.03f}, 0.01f, {0, h + 0.07f, -d * 0.5f + 0.015f}, Lit(CounterStone));
        // The cabinet under the counter, its doors picked out by gaps.
        b.Box({w - 0.06f, h - 0.16f, d - 0.08f}, {0, (h - 0.16f) * 0.5f + 0.1f, -0.02f}, Lit(PorcelainShade));
        for (int i = 0; i < 4; ++i) {
            // The 1.84 m cabinet front is split into four bays of 0.46, with centres at -0.69,
            // -0.23, 0.23 and 0.69. Each door is 2 cm narrower than its bay, which makes the gaps.
            const float x = -w * 0.5f + 0.03f + (w - 0.06f) * (static_cast<float>(i) + 0.5f) / 4.f;
            b.Rounded({(w - 0.06f) / 4.f - 0.02f, h - 0.2f, 0.02f}, 0.008f,
                      {x, (h - 0.16f) * 0.5f + 0.1f, d * 0.5f - 0.05f}, Lit(White));
            // Even doors carry the handle on the right and odd ones on the left, so the doors read
            // as two pairs: handles at -0.55 and -0.37, then 0.37 and 0.55.
            b.Rounded({0.08f, 0.018f, 0.02f}, 0.008f,
                      {x + (i % 2 == 0 ? 0.14f : -0.14f), h - 0.2f, d * 0.5f - 0.03f}, Lit(Chrome));
        }
        b.Box({w - 0.1f, 0.1f, 0.02f}, {0, 0.05f, d * 0.5f - 0.12f}, Lit(CounterStone));
        for (float x : {-0.48f, 0.48f}) {
            // A basin set into the counter, with a tall tap behind it.
            b.Add(Prim::Torus(0.19f, 0.025f, 24, 6),
                  Kit::Place({x, h + 0.005f, 0.03f}, Vector3(0.f), {1.f, 0.6f, 0.75f}), Lit(Porcelain));
            b.Cylinder(0.18f, 0.01f, {x, h + 0.002f, 0.03f}, Lit(Water), {}, 24);
            // These points are already in the counter's space, which is why the sweep is placed at
            // zero. The spout rises behind the basin, bends forward and dips to end above the
            // water.
            const std::array<Vector3, 4> spout{
                Vector3{x, h, -0.2f}, {x, h + 0.22f, -0.2f}, {x, h + 0.26f, -0.14f}, {x, h + 0.2f, -0.07f}};
            b.Add(Shapes::Sweep(spout, 0.014f, 10), Kit::Place({0, 0, 0}), Lit(Chrome));
            b.Cylinder(0.03f, 0.03f, {x, h + 0.015f, -0.2f}, Lit(Chrome), {}, 12);
            b.Rounded({0.1f, 0.02f, 0.03f}, 0.008f, {x, h + 0.14f, -0.22f}, Lit(Chrome));
        }
        return b.Build("SinkCounter");
    });
}

PropModel Urinal(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Porcelain), Lit(PorcelainShade), Lit(Chrome),
                                            Lit(StallMintDark)};
    return Single(parent, "Urinal", materials, [] {
        // The wall is the plane z = 0 and the parts extend towards +z. Heights are measured from
        // the floor, so the prop's origin belongs at floor level, not at the bowl.
        MeshBuilder b(materials);
        // The bowl hangs from the wall; a flush pipe above; a privacy screen to its right.
        b.Rounded({0.4f, 0.62f, 0.3f}, 0.12f, {0, 0.76f, 0.15f}, Lit(Porcelain));
        // Reaches z = 0.31, 1 cm beyond the bowl's front at 0.30; flush or further back, the bowl
        // would cover it.
        b.Rounded({0.3f, 0.42f, 0.06f}, 0.08f, {0, 0.78f, 0.28f}, Lit(PorcelainShade));
        b.Cylinder(0.018f, 0.3f, {0, 1.22f, 0.05f}, Lit(Chrome), {}, 10);
        b.Rounded({0.09f, 0.06f, 0.08f}, 0.015f, {0, 1.39f, 0.05f}, Lit(Chrome));
        b.Rounded({0.03f, 0.9f, 0.42f}, 0.012f, {0.36f, 0.95f, 0.21f}, Lit(StallMintDark));
        return b.Build("Urinal");
    });
}

constexpr std::array Toilet_{
    PropEntry{"ToiletStall", &ToiletStall},
    PropEntry{"SinkCounter", &SinkCounter},
    PropEntry{"Urinal", &Urinal},
};

} // namespace

// The span views a constant array with static storage, so it stays valid after the call.
std::span<const PropEntry> PropBuilders::ToiletProps() {
    return Toilet_;
}

} // namespace Content::Models
