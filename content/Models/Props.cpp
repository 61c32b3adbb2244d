// The classroom's props: the table of prop builders by name, each prop's
// meshes (built once, Kit::Cached), the wall and the floor of a given size, and
// the grey crate for unknown names. Every prop reports the box around all its
// renderers, measured from the meshes, for its obstacle collider.
//
//   furniture     StudentDesk, StudentChair, TeacherDesk, Bookshelf
//   on the walls  Blackboard, Window, Door, Poster
//   the room      Floor, Wall, CeilingLight
//   decoration    Plant, WasteBin

#include "PropKit.h"
#include "Shapes.h"

#include <Engine/Core/Log.h>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

namespace Content::Models {

using namespace Palette;
using Engine::Vector2;
using Engine::Vector3;
using Kit::MeshBuilder;
namespace Math = Engine::Math;
namespace Prim = Engine::Render::Primitives;

using namespace PropBuilders;

PropModel PropBuilders::Finish(Engine::GameObject& root) {
    PropModel model;
    model.root = &root;
    model.renderers = Kit::RenderersBelow(root.GetTransform());
    const auto [lo, hi] = Kit::BoundsOf(root.GetTransform(), model.renderers);
    model.size = hi - lo;
    model.center = (lo + hi) * 0.5f;
    return model;
}

// The name serves as both the object's name and the cache key "Prop/<name>", so two props with
// different meshes must not share one. The `materials` attached here must be the set that `build`
// gave to its MeshBuilder, in the same order, or the mesh's slots would point at the wrong
// colours.
PropModel PropBuilders::Single(Engine::Transform& parent, const std::string& name,
                               const Kit::MaterialSet& materials,
                               const std::function<Kit::MeshPtr()>& build) {
    Engine::GameObject& root = Kit::Child(parent, name);
    Kit::Attach(root, Kit::Cached("Prop/" + name, build), materials);
    return Finish(root);
}

// The end points are already in the prop's own space, which is why the swept shape is placed at
// the origin without any turn.
void PropBuilders::Tube(MeshBuilder& b, Vector3 from, Vector3 to, float radius, const Kit::Paint& paint) {
    const std::array<Vector3, 2> path{from, to};
    b.Add(Shapes::Sweep(path, radius, 10), Kit::Place({0, 0, 0}), paint);
}

namespace {

// A box without the face looking along `open`: for a body whose face there lies wholly
// under other surfaces. A hidden face is not free on a software rasteriser: every pixel
// under it is still depth-tested.
Engine::Render::MeshPtr OpenBox(Vector3 size, Vector3 open) {
    // The mesh is edited in place below, so it has to be one that nobody else holds.
    Engine::Render::MeshPtr box = Prim::Box(size);
    std::vector<std::uint32_t> kept;
    // The first corner's normal speaks for the whole triangle, since a box face is flat. With
    // `open` a unit axis the dot product is 1 on the face to drop, 0 on the four sides and -1
    // opposite; 0.5 separates them with room for rounding.
    for (std::size_t i = 0; i + 2 < box->indices.size(); i += 3)
        if (glm::dot(box->vertices[box->indices[i]].normal, open) < 0.5f)
            kept.insert(kept.end(), box->indices.begin() + static_cast<std::ptrdiff_t>(i),
                        box->indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    // Only the indices shrink; the dropped face's vertices stay in the mesh, no longer used by a
    // triangle. MarkChanged has to come after this edit.
    box->indices = std::move(kept);
    box->MarkChanged();
    return box;
}

// A rectangle from `corner` along `u` and `v`, facing `normal`, its corners exactly
// there (a plane placed by its centre lands a rounding away, which can open a crack
// against a neighbour).
Engine::Render::MeshPtr Rectangle(Vector3 corner, Vector3 u, Vector3 v, Vector3 normal) {
    auto m = std::make_shared<Engine::Render::Mesh>();
    m->name = "Rectangle";
    for (const Vector3& p : {corner, corner + u, corner + u + v, corner + v})
        m->vertices.push_back({p, normal});
    // The corners run round the edge, so the two triangles share the diagonal from corner 0 to
    // corner 2.
    m->indices = {0, 1, 2, 0, 2, 3};
    // Needed because callers choose `u` and `v` freely. For FlatRectangle `u` is +X and `v` is +Z,
    // whose cross product points down while the wanted normal points up.
    m->FixWinding();
    return m;
}

// An upward-facing rectangle at height y from (x0, z0) to (x1, z1).
Engine::Render::MeshPtr FlatRectangle(float x0, float x1, float z0, float z1, float y) {
    // Mind the argument order: both x values come first, then both z values. The edges are the
    // differences, so x0 must be below x1 and z0 below z1.
    return Rectangle({x0, y, z0}, {x1 - x0, 0.f, 0.f}, {0.f, 0.f, z1 - z0}, {0.f, 1.f, 0.f});
}

PropModel StudentDesk(Engine::Transform& parent) {
    // Static, because the builder below captures nothing and can still name it. The order of this
    // list is the mesh's slot order, and every paint the builder uses has to be in it. The other
    // props follow the same pattern.
    static const Kit::MaterialSet materials{Lit(DeskWood), Lit(DeskWoodDark), Lit(FrameMetal), Lit(TrayGrey),
                                            Lit(Rubber)};
    return Single(parent, "StudentDesk", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 0.7f, d = 0.5f, h = 0.72f;
        // The top is 3 cm thick and centred 1.5 cm below `h`, so the writing surface lies exactly
        // at 0.72 m.
        b.Rounded({w, 0.03f, d}, 0.01f, {0, h - 0.015f, 0}, Lit(DeskWood));
        // This board spans y = 0.680 to 0.692 and so reaches 2 mm into the top, whose underside is
        // at 0.69. Being 5 mm smaller on each side keeps its edges from lying in the same plane as
        // the top's.
        b.Box({w - 0.01f, 0.012f, d - 0.01f}, {0, h - 0.034f, 0}, Lit(DeskWoodDark));
        // Book tray under the top, open towards the back (−Z), where the pupil sits.
        b.Box({0.6f, 0.01f, 0.36f}, {0, h - 0.14f, 0.04f}, Lit(TrayGrey));
        // The tray's front plate ends at z = 0.22, flush with the tray floor, which is centred at
        // 0.04 and 0.36 deep.
        b.Box({0.6f, 0.1f, 0.01f}, {0, h - 0.09f, 0.215f}, Lit(TrayGrey));
        for (float x : {-0.3f, 0.3f})
            b.Box({0.01f, 0.1f, 0.36f}, {x, h - 0.09f, 0.04f}, Lit(TrayGrey));
        for (float x : {-0.32f, 0.32f}) {
            for (float z : {-0.21f, 0.21f}) {
                // Each leg starts at 0.02, where its rubber foot ends, and stops at 0.68, the
                // underside of the dark board. A change to `h` moves the upper end along.
                Tube(b, {x, 0.02f, z}, {x, h - 0.04f, z}, 0.016f, Lit(FrameMetal));
                b.Cylinder(0.02f, 0.02f, {x, 0.01f, z}, Lit(Rubber), {}, 10);
            }
            // One low rail on each side joins the back leg to the front leg.
            Tube(b, {x, 0.16f, -0.21f}, {x, 0.16f, 0.21f}, 0.011f, Lit(FrameMetal));
        }
        return b.Build("StudentDesk");
    });
}

PropModel StudentChair(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(ChairSeat), Lit(FrameMetal), Lit(Rubber)};
    return Single(parent, "StudentChair", materials, [] {
        MeshBuilder b(materials);
        constexpr float seatY = 0.44f;
        b.Rounded({0.42f, 0.035f, 0.4f}, 0.014f, {0, seatY, 0.01f}, Lit(ChairSeat));
        // The turn of -8 degrees about X tips the upper edge of the backrest towards -Z, away from
        // the sitter.
        b.Rounded({0.4f, 0.2f, 0.03f}, 0.012f, {0, 0.72f, -0.2f}, Lit(ChairSeat), {-8, 0, 0});
        for (float x : {-0.18f, 0.18f}) {
            Tube(b, {x, 0.02f, 0.18f}, {x, seatY - 0.02f, 0.17f}, 0.013f, Lit(FrameMetal));
            // The back leg is made of two tubes that meet at y = 0.42, z = -0.17. The second one
            // leans back and ends at 0.66, inside the backrest, whose lower edge is at about 0.62.
            // Moving either tube means moving the shared point in both.
            Tube(b, {x, 0.02f, -0.17f}, {x, seatY - 0.02f, -0.17f}, 0.013f, Lit(FrameMetal));
            Tube(b, {x, seatY - 0.02f, -0.17f}, {x, 0.66f, -0.19f}, 0.012f, Lit(FrameMetal));
            for (float z : {-0.17f, 0.18f})
                b.Cylinder(0.017f, 0.02f, {x, 0.01f, z}, Lit(Rubber), {}, 10);
        }
        return b.Build("StudentChair");
    });
}

PropModel TeacherDesk(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(DeskWood), Lit(DeskWoodDark), Lit(ShelfWood), Lit(Chrome)};
    return Single(parent, "TeacherDesk", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 1.4f, d = 0.7f, h = 0.76f;
        b.Rounded({w, 0.04f, d}, 0.012f, {0, h - 0.02f, 0}, Lit(DeskWood));
        b.Box({w - 0.02f, 0.015f, d - 0.02f}, {0, h - 0.046f, 0}, Lit(DeskWoodDark));
        // The pedestal with its drawers on the teacher's side (−Z), a side panel, and
        // the panel that faces the class (+Z).
        constexpr float pw = 0.42f;
        // The pedestal's centre comes to 0.7 - 0.21 - 0.02 = 0.47, so it spans x = 0.26 to 0.68
        // and the desk top overhangs it by 2 cm.
        const float px = w * 0.5f - pw * 0.5f - 0.02f;
        b.Box({pw, h - 0.05f, d - 0.06f}, {px, (h - 0.05f) * 0.5f, 0}, Lit(ShelfWood));
        // The three drawers are centred at 0.13, 0.35 and 0.57 m. At 0.19 m high they leave 3 cm
        // between them, and the uppermost ends at 0.665, below the pedestal's top at 0.71.
        for (int i = 0; i < 3; ++i) {
            const float y = 0.13f + 0.22f * static_cast<float>(i);
            // The pedestal's face is at z = -0.32. The drawer front reaches 2 mm behind it and
            // stands 1.8 cm out, and the handle below sinks 3 mm into the drawer front, so no two
            // faces share a plane.
            b.Rounded({pw - 0.04f, 0.19f, 0.02f}, 0.006f, {px, y, -(d - 0.06f) * 0.5f - 0.008f},
                      Lit(DeskWood));
            b.Rounded({0.12f, 0.018f, 0.02f}, 0.008f, {px, y + 0.04f, -(d - 0.06f) * 0.5f - 0.025f},
                      Lit(Chrome));
        }
        b.Box({0.04f, h - 0.05f, d - 0.06f}, {-w * 0.5f + 0.04f, (h - 0.05f) * 0.5f, 0}, Lit(ShelfWood));
        // Shifted 1 cm to -X so that both ends disappear into their neighbours: it runs from
        // -0.66, inside the side panel, to 0.64, inside the pedestal.
        b.Box({w - 0.1f, 0.45f, 0.025f}, {-0.01f, h - 0.05f - 0.225f, d * 0.5f - 0.05f}, Lit(DeskWoodDark));
        return b.Build("TeacherDesk");
    });
}

PropModel Bookshelf(Engine::Transform& parent) {
    // The random pick below is scaled for exactly these seven colours. Another colour needs a new
    // factor there and a slot in `materials`.
    static const std::array<Color, 7> bookColours{BookRed,    BookBlue, BookGreen, BookYellow,
                                                  BookPurple, BookTeal, BookOrange};
    static const Kit::MaterialSet materials{
        Lit(ShelfWood),  Lit(DeskWoodDark), Lit(BookRed),  Lit(BookBlue),   Lit(BookGreen),
        Lit(BookYellow), Lit(BookPurple),   Lit(BookTeal), Lit(BookOrange), Lit(Paper)};
    return Single(parent, "Bookshelf", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 1.0f, h = 1.6f, d = 0.32f, board = 0.03f;
        b.Box({board, h, d}, {-w * 0.5f + board * 0.5f, h * 0.5f, 0}, Lit(ShelfWood));
        b.Box({board, h, d}, {w * 0.5f - board * 0.5f, h * 0.5f, 0}, Lit(ShelfWood));
        b.Box({w, board, d}, {0, h - board * 0.5f, 0}, Lit(ShelfWood));
        b.Box({w - 2 * board, 0.06f, d}, {0, 0.03f, 0}, Lit(ShelfWood));
        b.Box({w - 0.01f, h - 0.01f, 0.012f}, {0, h * 0.5f, -d * 0.5f + 0.006f}, Lit(DeskWoodDark));
        // These are the heights the books stand on. The first is the top of the plinth; the others
        // lie 0.38 m apart, which leaves 0.35 m under the next board for books of at most 0.32 m.
        const std::array<float, 4> levels{0.06f, 0.44f, 0.82f, 1.2f};
        // The fixed seed gives the same shelf in each run. All rows draw from one sequence, so one
        // more or one fewer call to Next changes every book after it.
        Lcg random{12345u};
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const float y = levels[level];
            if (level > 0)
                b.Box({w - 2 * board, board, d - 0.015f}, {0, y - board * 0.5f, 0.004f}, Lit(ShelfWood));
            // Books from the left until the row is full, with a gap left now and then.
            float x = -w * 0.5f + board + 0.01f;
            // A row runs from x = -0.46 to 0.46, which keeps 1 cm free at each side board.
            const float end = w * 0.5f - board - 0.01f;
            // Every pass that does not leave the loop moves `x` on by at least the book's width,
            // 2.8 cm or more, so the row always fills up and ends.
            while (true) {
                const float bw = 0.028f + 0.022f * random.Next();
                const float bh = 0.22f + 0.1f * random.Next();
                const float bd = 0.2f + 0.04f * random.Next();
                // Checked after the three draws, so the book that no longer fits still uses up its
                // numbers before the next row begins.
                if (x + bw > end)
                    break;
                // Next stays below 1, so the product stays below 6.99 and the index is 0 to 6,
                // never past the last colour.
                const Color colour = bookColours[static_cast<std::size_t>(random.Next() * 6.99f)];
                // The second test keeps a leaning book away from the row's end, since it takes
                // more room than an upright one.
                if (random.Next() < 0.12f && x + 0.09f < end) {
                    // A book leaning on its neighbour, then a gap.
                    b.Box({bw, bh, bd}, {x + bh * 0.12f + bw * 0.5f, y + bh * 0.5f - 0.004f, 0.02f},
                          Lit(colour), {0, 0, -14});
                    // A book tilted by 14 degrees reaches sideways by about 0.24 of its height;
                    // 0.26 leaves a little to spare. One 0.3 m tall and 0.04 m wide moves `x` on
                    // by 0.04 + 0.078 + 0.03 = 0.148 m.
                    x += bw + bh * 0.26f + 0.03f;
                    continue;
                }
                b.Box({bw, bh, bd}, {x + bw * 0.5f, y + bh * 0.5f, 0.02f}, Lit(colour));
                // About half of the upright books get a paper band at 72 % of their height. It
                // stands 1 mm proud of the spine and of both sides, or it would vanish inside the
                // book.
                if (random.Next() < 0.5f)
                    b.Box({bw + 0.002f, 0.02f, bd * 0.6f},
                          {x + bw * 0.5f, y + bh * 0.72f, 0.02f + bd * 0.2f + 0.001f}, Lit(Paper));
                // The 2 mm between books is just what two neighbouring bands need, at 1 mm each.
                x += bw + 0.002f;
            }
        }
        return b.Build("Bookshelf");
    });
}

// Wall props: origin on the wall at floor level, +Z into the room.

PropModel Blackboard(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Board), Lit(ShelfWood), Lit(Chalk),
                                            Lit(Pink),  Lit(Yellow),    Lit(Graphite)};
    return Single(parent, "Blackboard", materials, [] {
        MeshBuilder b(materials);
        // `y0` is the lower edge of the writing surface above the floor, so the board's middle
        // `cy` lies at 0.88 + 0.6 = 1.48 m. The writing is laid out from `cy`, the tray from `y0`.
        constexpr float w = 2.4f, h = 1.2f, y0 = 0.88f, frame = 0.05f, depth = 0.03f;
        const float cy = y0 + h * 0.5f;
        b.Box({w, h, 0.02f}, {0, cy, 0.01f}, Lit(Board));
        b.Rounded({w + 2 * frame, frame, depth}, 0.01f, {0, y0 + h + frame * 0.5f, depth * 0.5f},
                  Lit(ShelfWood));
        b.Rounded({w + 2 * frame, frame, depth}, 0.01f, {0, y0 - frame * 0.5f, depth * 0.5f}, Lit(ShelfWood));
        for (float x : {-1.f, 1.f})
            b.Rounded({frame, h, depth}, 0.01f, {x * (w + frame) * 0.5f, cy, depth * 0.5f}, Lit(ShelfWood));
        // The chalk tray with chalk and a board eraser.
        b.Rounded({w, 0.025f, 0.08f}, 0.006f, {0, y0 - frame - 0.0125f, 0.045f}, Lit(ShelfWood));
        // The turn of 90 degrees about Z lays the stick along X. The tray's top is at `y0 -
        // frame`, so adding the radius of 0.007 makes the chalk rest on it. The next two are also
        // turned a little about Y to look dropped.
        b.Cylinder(0.007f, 0.07f, {0.6f, y0 - frame + 0.007f, 0.06f}, Lit(Chalk), {0, 0, 90}, 8);
        b.Cylinder(0.007f, 0.06f, {0.7f, y0 - frame + 0.007f, 0.05f}, Lit(Pink), {0, 20, 90}, 8);
        b.Cylinder(0.007f, 0.05f, {0.78f, y0 - frame + 0.007f, 0.06f}, Lit(Yellow), {0, -10, 90}, 8);
        b.Rounded({0.14f, 0.03f, 0.05f}, 0.008f, {-0.7f, y0 - frame + 0.015f, 0.05f}, Lit(ShelfWood));
        b.Box({0.13f, 0.012f, 0.045f}, {-0.7f, y0 - frame + 0.001f, 0.05f}, Lit(Graphite));
        // Chalk writing: "ABC" and a sum with a star. Strokes lie flat on the board.
        const float z = 0.021f, s = 0.012f;
        // Each stroke is a thin box centred between its two ends and turned to their angle. It is
        // longer than the distance by one stroke width, half at each end, so strokes that share an
        // end overlap there instead of leaving a notch. Its back lies half a millimetre inside the
        // board.
        auto stroke = [&](Vector2 a, Vector2 c, const Kit::Paint& paint) {
            const Vector2 d = c - a;
            const float angle = std::atan2(d.y, d.x) * Math::Rad2Deg;
            b.Box({glm::length(d) + s, s, 0.003f}, {(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f, z}, paint,
                  {0, 0, angle});
        };
        // `r` is the middle of the line: the sector reaches half a stroke width to either side, so
        // rings and strokes have the same thickness.
        auto ring = [&](Vector2 c, float r, float from, float to, const Kit::Paint& paint) {
            b.Add(Shapes::RingSector(r - s * 0.5f, r + s * 0.5f, from, to, 0.003f, 12),
                  Kit::Place({c.x, c.y, z}), paint);
        };
        // Local +X is the viewer's left: letters run towards −X, and a viewer's angle a is 180 − a here.
        const float top = cy + 0.38f, base = cy + 0.08f;
        const float ax = 0.85f;
        stroke({ax, base}, {ax - 0.12f, top}, Lit(Chalk));
        stroke({ax - 0.12f, top}, {ax - 0.24f, base}, Lit(Chalk));
        stroke({ax - 0.05f, base + 0.12f}, {ax - 0.19f, base + 0.12f}, Lit(Chalk));
        const float bx = 0.48f;
        stroke({bx, base}, {bx, top}, Lit(Chalk));
        // The bowls span 90 to 270 degrees and so bulge towards -X, the viewer's right. With a
        // radius of 0.075 each is 0.15 m high, and the two together fill the letter's 0.3 m.
        ring({bx, top - 0.075f}, 0.075f, 90.f, 270.f, Lit(Chalk));
        ring({bx, base + 0.075f}, 0.075f, 90.f, 270.f, Lit(Chalk));
        for (float y : {top, base + 0.15f, base})
            stroke({bx, y}, {bx - 0.02f, y}, Lit(Chalk));
        // The 80 degrees left out lie around 180 degrees, on the -X side, so the C opens to the
        // viewer's right.
        ring({0.12f, (top + base) * 0.5f}, 0.14f, -140.f, 140.f, Lit(Chalk));
        // 2 + 2 = 4 below, in yellow, and a pink star.
        const float ly = cy - 0.25f;
        auto plus = [&](float x, float y) {
            stroke({x + 0.05f, y}, {x - 0.05f, y}, Lit(Yellow));
            stroke({x, y - 0.05f}, {x, y + 0.05f}, Lit(Yellow));
        };
        // The arc starts at the viewer's left, passes over the top and ends at the lower right,
        // close to where the diagonal begins. The diagonal runs down to the lower left, and the
        // foot starts from that same point.
        auto two = [&](float x, float y) {
            ring({x, y + 0.045f}, 0.045f, 20.f, 220.f, Lit(Yellow));
            stroke({x - 0.04f, y + 0.02f}, {x + 0.045f, y - 0.08f}, Lit(Yellow));
            stroke({x + 0.045f, y - 0.08f}, {x - 0.05f, y - 0.08f}, Lit(Yellow));
        };
        two(0.85f, ly);
        plus(0.66f, ly - 0.02f);
        two(0.5f, ly);
        stroke({0.34f, ly}, {0.22f, ly}, Lit(Yellow));
        stroke({0.34f, ly - 0.05f}, {0.22f, ly - 0.05f}, Lit(Yellow));
        stroke({0.1f, ly + 0.08f}, {0.16f, ly - 0.04f}, Lit(Yellow));
        stroke({0.16f, ly - 0.04f}, {0.04f, ly - 0.04f}, Lit(Yellow));
        stroke({0.07f, ly + 0.02f}, {0.07f, ly - 0.1f}, Lit(Yellow));
        // Steps of 144 degrees, two fifths of a turn, join every second corner of a pentagon. From
        // 90 degrees the corners are 90, 234, 18, 162 and 306, and the fifth stroke returns to 90,
        // which closes the star.
        for (int i = 0; i < 5; ++i) {
            const float a0 = (90.f + 144.f * static_cast<float>(i)) * Math::Deg2Rad;
            const float a1 = (90.f + 144.f * static_cast<float>(i + 1)) * Math::Deg2Rad;
            const Vector2 c{-0.55f, cy + 0.1f};
            stroke(c + 0.16f * Vector2(std::cos(a0), std::sin(a0)),
                   c + 0.16f * Vector2(std::cos(a1), std::sin(a1)), Lit(Pink));
        }
        return b.Build("Blackboard");
    });
}

PropModel Window(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(WindowFrame), Glow(Sky), Glow(White), Lit(Steel)};
    return Single(parent, "Window", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 1.2f, h = 1.3f, y0 = 0.9f, frame = 0.07f, depth = 0.06f;
        const float cy = y0 + h * 0.5f;
        // The pane uses an unlit colour, so the sky looks equally bright whichever way the window
        // faces.
        b.Box({w, h, 0.01f}, {0, cy, 0.005f}, Glow(Sky));
        // Reflections: two pale streaks across each pane.
        for (float px : {-w * 0.25f, w * 0.25f})
            for (float off : {-0.08f, 0.06f})
                b.Box({off < 0 ? 0.07f : 0.035f, h * 0.42f, 0.004f}, {px + off, cy + 0.12f, 0.012f},
                      Glow(White), {0, 0, -28});
        b.Box({w + 2 * frame, frame, depth}, {0, y0 + h + frame * 0.5f, depth * 0.5f}, Lit(WindowFrame));
        b.Box({w + 2 * frame, frame, depth}, {0, y0 - frame * 0.5f, depth * 0.5f}, Lit(WindowFrame));
        for (float x : {-1.f, 1.f})
            b.Box({frame, h, depth}, {x * (w + frame) * 0.5f, cy, depth * 0.5f}, Lit(WindowFrame));
        // The bars between the panes are 0.048 m deep against the frame's 0.06, so they start at
        // the wall like the frame but stay 1.2 cm behind its front.
        b.Box({0.05f, h, depth * 0.8f}, {0, cy, depth * 0.4f}, Lit(WindowFrame));
        b.Box({w, 0.05f, depth * 0.8f}, {0, y0 + h * 0.62f, depth * 0.4f}, Lit(WindowFrame));
        // The sill's top touches the underside of the frame at 0.83 m. It sticks out 5 cm beyond
        // the frame on each side and reaches 16 cm into the room.
        b.Rounded({w + 2 * frame + 0.1f, 0.04f, 0.16f}, 0.01f, {0, y0 - frame - 0.02f, 0.08f},
                  Lit(WindowFrame));
        b.Rounded({0.04f, 0.1f, 0.03f}, 0.01f, {0.05f, y0 + h * 0.45f, depth + 0.01f}, Lit(Steel));
        return b.Build("Window");
    });
}

PropModel Door(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(DoorWood), Lit(DeskWoodDark), Glow(Sky), Lit(Chrome),
                                            Lit(Steel)};
    return Single(parent, "Door", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 0.95f, h = 2.1f, frame = 0.07f;
        b.Box({w, h, 0.04f}, {0, h * 0.5f, 0.02f}, Lit(DoorWood));
        b.Box({w + 2 * frame, frame, 0.06f}, {0, h + frame * 0.5f, 0.03f}, Lit(DeskWoodDark));
        for (float x : {-1.f, 1.f})
            b.Box({frame, h, 0.06f}, {x * (w + frame) * 0.5f, h * 0.5f, 0.03f}, Lit(DeskWoodDark));
        // A window in the upper half, its frame, two panels below, the lever and a kick plate.
        b.Box({0.36f, 0.5f, 0.01f}, {0, 1.5f, 0.042f}, Glow(Sky));
        // The strips are centred on the pane's edges and stand further out than it does, 0.056
        // against 0.047, so they hide its outline.
        for (float y : {1.25f, 1.75f})
            b.Box({0.42f, 0.04f, 0.02f}, {0, y, 0.046f}, Lit(DeskWoodDark));
        for (float x : {-0.2f, 0.2f})
            b.Box({0.04f, 0.54f, 0.02f}, {x, 1.5f, 0.046f}, Lit(DeskWoodDark));
        // Two stacked plates make the panel: the lighter one is 3 cm smaller on every side and 6
        // mm further out, which leaves the dark one showing as a border.
        b.Rounded({0.6f, 0.6f, 0.012f}, 0.004f, {0, 0.72f, 0.044f}, Lit(DeskWoodDark));
        b.Rounded({0.54f, 0.54f, 0.012f}, 0.004f, {0, 0.72f, 0.05f}, Lit(DoorWood));
        // The lever sits 10 cm in from the door's -X edge, at x = -0.375, and its handle points
        // back towards the middle. A different `w` carries both along.
        const float hx = -w * 0.5f + 0.1f;
        b.Cylinder(0.03f, 0.02f, {hx, 1.02f, 0.05f}, Lit(Chrome), {90, 0, 0}, 12);
        b.Rounded({0.13f, 0.022f, 0.025f}, 0.01f, {hx + 0.055f, 1.02f, 0.075f}, Lit(Chrome));
        b.Box({w - 0.04f, 0.16f, 0.006f}, {0, 0.1f, 0.043f}, Lit(Steel));
        return b.Build("Door");
    });
}

PropModel Poster(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(White), Lit(PosterBack), Glow(Yellow), Lit(Orange),
                                            Lit(Red),   Lit(Ocean),      Lit(Land),    Lit(Desert),
                                            Lit(Teal),  Lit(Chalk)};
    return Single(parent, "Poster", materials, [] {
        MeshBuilder b(materials);
        // The solar system, top to bottom: the sun's edge, then the planets in a column.
        constexpr float w = 0.62f, h = 0.86f, y0 = 1.2f;
        const float cy = y0 + h * 0.5f;
        b.Box({w, h, 0.006f}, {0, cy, 0.003f}, Lit(White));
        // This field is 2 cm smaller on each side, so the white sheet behind it shows as a border.
        b.Box({w - 0.04f, h - 0.04f, 0.004f}, {0, cy, 0.007f}, Lit(PosterBack));
        // Only the lower half of the disc, 180 to 360 degrees, is made. Its flat side lies 2 mm
        // below the dark field's upper edge, so the sun seems cut off by the border.
        b.Add(Shapes::RingSector(0.f, 0.16f, 180.f, 360.f, 0.004f, 16),
              Kit::Place({0, y0 + h - 0.022f, 0.009f}), Glow(Yellow));
        // `y` is measured from 6 cm above the poster's lower edge and `r` is the radius, both in
        // metres.
        struct Planet {
            float y, r;
            Color colour;
        };
        const std::array<Planet, 6> planets{Planet{0.6f, 0.022f, Orange}, {0.52f, 0.034f, Desert},
                                            {0.42f, 0.04f, Ocean},        {0.33f, 0.028f, Red},
                                            {0.2f, 0.07f, Orange},        {0.07f, 0.05f, Desert}};
        for (std::size_t i = 0; i < planets.size(); ++i) {
            const Planet& p = planets[i];
            const float x = (i % 2 == 0 ? 0.06f : -0.06f);
            b.Cylinder(p.r, 0.004f, {x, y0 + p.y + 0.06f, 0.01f}, Lit(p.colour), {90, 0, 0}, 20);
            // Index 2 is the Ocean disc. The smaller Land disc sits 2 mm further out, so it is not
            // lost inside the blue one. Reordering the planets would put the land on another of
            // them.
            if (i == 2)
                b.Cylinder(p.r * 0.55f, 0.004f, {x + 0.01f, y0 + p.y + 0.065f, 0.012f}, Lit(Land), {90, 0, 0},
                           12);
        }
        // The ring belongs to the last planet, which has an odd index and so lies at x = -0.06 and
        // y0 + 0.07 + 0.06. These numbers are repeated here by hand and must follow if that planet
        // moves. Squashing Y to 0.35 makes the ring look tilted.
        b.Add(Shapes::RingSector(0.075f, 0.09f, 0.f, 360.f, 0.003f, 24),
              Kit::Place({-0.06f, y0 + 0.13f, 0.013f}, Vector3(0, 0, 0), Vector3(1.f, 0.35f, 1.f)),
              Lit(Desert));
        // The remainders scatter the stars without a random generator, the same way each time. For
        // i = 0, 0.37 * 3 = 1.11 gives sx = 0.11 - 0.5 = -0.39, so x is about -0.21, and sy = 0.61
        // puts it at about 1.69 m. The margins keep every star on the dark field.
        for (int i = 0; i < 14; ++i) {
            const float sx = std::fmod(0.37f * static_cast<float>(i * 7 + 3), 1.f) - 0.5f;
            const float sy = std::fmod(0.61f * static_cast<float>(i * 5 + 1), 1.f);
            b.Box({0.008f, 0.008f, 0.003f}, {sx * (w - 0.08f), y0 + 0.04f + sy * (h - 0.12f), 0.01f},
                  Lit(Chalk), {0, 0, 45});
        }
        return b.Build("Poster");
    });
}

// The room.

PropModel CeilingLight(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(WindowFrame), Glow(LightPanel), Lit(Steel)};
    return Single(parent, "CeilingLight", materials, [] {
        MeshBuilder b(materials);
        // Hangs down from the origin on two wires.
        constexpr float drop = 0.35f;
        for (float x : {-0.45f, 0.45f}) {
            Tube(b, {x, 0, 0}, {x, -drop, 0}, 0.004f, Lit(Steel));
            b.Cylinder(0.03f, 0.01f, {x, -0.005f, 0}, Lit(Steel), {}, 10);
        }
        b.Rounded({1.2f, 0.07f, 0.3f}, 0.02f, {0, -drop - 0.035f, 0}, Lit(WindowFrame));
        // The housing's underside is at y = -0.42 and the panel is centred there, so its lower
        // half, 5 mm, shows below. Being unlit it looks switched on, though it lights nothing
        // else.
        b.Box({1.12f, 0.01f, 0.22f}, {0, -drop - 0.07f, 0}, Glow(LightPanel));
        return b.Build("CeilingLight");
    });
}

PropModel Plant(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Pot), Lit(Soil), Lit(Leaf), Lit(LeafLight)};
    return Single(parent, "Plant", materials, [] {
        MeshBuilder b(materials);
        // The points are radius and height, from the middle of the base up the outside, over the
        // rim and down the inside to 0.3 m. Both ends lie on the axis, so the turned shape is
        // closed. The soil's top, at 0.34 m, stays 2 cm below the rim.
        const std::array<Vector2, 8> pot{Vector2{0, 0},  {0.13f, 0},      {0.17f, 0.3f}, {0.19f, 0.31f},
                                         {0.19f, 0.36f}, {0.165f, 0.36f}, {0.16f, 0.3f}, {0, 0.3f}};
        b.Add(Shapes::Lathe(pot, 20), Kit::Place({0, 0, 0}), Lit(Pot));
        b.Cylinder(0.16f, 0.02f, {0, 0.33f, 0}, Lit(Soil), {}, 20);
        // Long leaves fanning out from the soil, alternating two greens.
        for (int i = 0; i < 9; ++i) {
            // Nine leaves 40 degrees apart make one full turn.
            const float azimuth = 40.f * static_cast<float>(i);
            // The first leaf stands almost upright. The others lean by 16, 25 or 34 degrees
            // according to `i % 3`, and the line below makes the ones that lean most the shortest.
            const float lean = i == 0 ? 4.f : 16.f + 9.f * static_cast<float>(i % 3);
            const float length = 0.34f - 0.03f * static_cast<float>(i % 3);
            // The lean about X applies first and the turn about Y second, which sends each leaf
            // out in its own direction. The other way round, all of them would tip the same way.
            const Engine::Quaternion q = Math::Euler(0, azimuth, 0) * Math::Euler(lean, 0, 0);
            // The leaf's middle lies `length` along its own tilted axis, measured from the soil's
            // surface at 0.34 m, so all the leaves fan out from one point.
            const Vector3 centre = Vector3(0, 0.34f, 0) + q * Vector3(0, length, 0);
            b.Add(Prim::Sphere(1.f, 10, 8), Kit::Place(centre, q, {0.055f, length, 0.018f}),
                  i % 2 == 0 ? Lit(Leaf) : Lit(LeafLight));
        }
        return b.Build("Plant");
    });
}

PropModel WasteBin(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(BinBlue), Lit(Graphite), Lit(Paper)};
    return Single(parent, "WasteBin", materials, [] {
        MeshBuilder b(materials);
        // The profile goes up the outside and back down the inside to a floor 2 cm thick, so the
        // bin is really hollow and the paper in it can be seen from above. The torus below covers
        // the rim, which lies between radius 0.155 and 0.165.
        const std::array<Vector2, 6> bin{Vector2{0, 0},   {0.13f, 0},      {0.165f, 0.36f},
                                         {0.155f, 0.36f}, {0.122f, 0.02f}, {0, 0.02f}};
        b.Add(Shapes::Lathe(bin, 20), Kit::Place({0, 0, 0}), Lit(BinBlue));
        b.Add(Prim::Torus(0.162f, 0.012f, 20, 6), Kit::Place({0, 0.36f, 0}), Lit(Graphite));
        b.Sphere(Vector3(0.06f), {0.04f, 0.3f, 0.02f}, Lit(Paper), {20, 30, 0}, 7, 5);
        b.Sphere(Vector3(0.05f), {-0.05f, 0.29f, -0.03f}, Lit(Paper), {-10, 70, 15}, 6, 5);
        return b.Build("WasteBin");
    });
}

// The table's function pointers take only a parent, so the wall and the floor need these wrappers
// with a fixed size. Rooms that need other sizes call BuildWall and BuildFloor directly.
PropModel DefaultWall(Engine::Transform& parent) {
    return BuildWall(parent, {4.f, 2.8f, 0.2f});
}
PropModel DefaultFloor(Engine::Transform& parent) {
    return BuildFloor(parent, {4.f, 4.f});
}

// The names are what BuildProp compares against, and their order is the order in which PropKinds
// lists them.
constexpr std::array Classroom{
    PropEntry{"StudentDesk", &StudentDesk},
    PropEntry{"StudentChair", &StudentChair},
    PropEntry{"TeacherDesk", &TeacherDesk},
    PropEntry{"Bookshelf", &Bookshelf},
    PropEntry{"Blackboard", &Blackboard},
    PropEntry{"Window", &Window},
    PropEntry{"Door", &Door},
    PropEntry{"Poster", &Poster},
    PropEntry{"Floor", &DefaultFloor},
    PropEntry{"Wall", &DefaultWall},
    PropEntry{"CeilingLight", &CeilingLight},
    PropEntry{"Plant", &Plant},
    PropEntry{"WasteBin", &WasteBin},
};

// Every room's table, in the order the names are listed.
std::array<std::span<const PropEntry>, 6> Tables() {
    // Lookup walks the tables in this order and takes the first match, so if two rooms used one
    // name, the later entry could not be reached.
    return {ClassroomProps(), ToiletProps(), HallProps(), OfficeProps(), GymProps(), OutdoorProps()};
}

} // namespace

std::span<const PropEntry> PropBuilders::ClassroomProps() {
    // The span only points at the table, which lives for the whole run, so the caller may keep it.
    return Classroom;
}

std::vector<std::string_view> PropKinds() {
    std::vector<std::string_view> kinds;
    for (const auto& table : Tables())
        for (const PropEntry& e : table)
            kinds.push_back(e.name);
    return kinds;
}

// The comparison is exact: "door" does not find "Door" and ends up as the crate.
PropModel BuildProp(std::string_view kind, Engine::Transform& parent) {
    for (const auto& table : Tables())
        for (const PropEntry& e : table)
            if (e.name == kind)
                return e.build(parent);
    std::string known;
    for (std::string_view name : PropKinds())
        known += (known.empty() ? "" : ", ") + std::string(name);
    Engine::Log::Error("[Content.Models] => no prop named \"" + std::string(kind) +
                       "\"; building a grey crate in its place (known props: " + known + ")");
    static const Kit::MaterialSet materials{Lit(Steel)};
    // Every unknown name shares the cached mesh and the object name "MissingProp"; the name that
    // was asked for appears only in the log. The crate is a 0.5 m cube centred at 0.25 m, so it
    // stands on the floor.
    return Single(parent, "MissingProp", materials, [] {
        MeshBuilder b(materials);
        b.Rounded({0.5f, 0.5f, 0.5f}, 0.04f, {0, 0.25f, 0}, Lit(Steel));
        return b.Build("MissingProp");
    });
}

PropModel BuildWall(Engine::Transform& parent, Vector3 size) {
    return BuildWall(parent, size, WallCream);
}

PropModel BuildWall(Engine::Transform& parent, Vector3 size, Color colour, std::optional<Color> tiles) {
    // Written as "not all positive" so that a NaN, for which every comparison is false, is caught
    // as well. One bad number replaces the whole size, not just that axis.
    if (!(size.x > 0.f && size.y > 0.f && size.z > 0.f)) {
        Engine::Log::Error("[Content.Models] => a wall needs a positive size; using 1 x 2.8 x 0.2 m");
        size = {1.f, 2.8f, 0.2f};
    }
    const Kit::MaterialSet wallMaterials{Lit(colour)};
    // Without tiles this colour is only a filler: it keeps the trim's slot layout the same for
    // every wall.
    const Color tile = tiles.value_or(WindowFrame);
    // Red is darkened a little more than blue, so the joints look slightly cooler: a grey tile of
    // 0.9 gives 0.738, 0.756 and 0.774.
    const Color grout(tile.r * 0.82f, tile.g * 0.84f, tile.b * 0.86f);
    const Kit::MaterialSet trimMaterials{Lit(Skirting), Lit(WindowFrame), Lit(tile), Lit(grout)};
    Engine::GameObject& root = Kit::Child(parent, "Wall");
    // Sizes vary from wall to wall, so these meshes are made per wall, not cached.
    constexpr float top = 1.3f; // of the tiles, when the wall has them
    // The tiles and their rail reach 1.345 m, so a wall of 1.4 m or less gets none, even when a
    // tile colour was passed.
    const bool tiled = tiles && size.y > 1.4f;
    Kit::MeshBuilder body(wallMaterials);
    // Half the thickness back along -Z, which puts the room-side face at z = 0 and leaves
    // everything in front of it to the trim.
    const Vector3 bodyCentre{0, size.y * 0.5f, -size.z * 0.5f};
    if (tiled) {
        // The room side only above the tiles (from 5 cm under their top): the rest of it is
        // hidden behind them from wherever it is seen. Its lower corners move up; the faces
        // keep their order and their other corners, so edges tied in depth with a
        // neighbouring face resolve as before.
        Engine::Render::MeshPtr box = Prim::Box(size);
        // Vertex heights are still relative to the box's middle here. For a wall 2.8 m high the
        // lower front corners go from -1.4 to 1.25 - 1.4 = -0.15, which is 1.25 m once the box is
        // placed. The normal test leaves corners of the side and bottom faces at the same spot
        // alone.
        for (Engine::Render::Vertex& v : box->vertices)
            if (v.normal.z > 0.5f && v.position.y < 0.f)
                v.position.y = top - 0.05f - size.y * 0.5f;
        box->MarkChanged();
        body.Add(box, Kit::Place(bodyCentre), Lit(colour));
    } else {
        body.Box(size, bodyCentre, Lit(colour));
    }
    Kit::Attach(root, body.Build("Wall"), wallMaterials);
    Kit::MeshBuilder trim(trimMaterials);
    // A wall lower than 12 cm gets a skirting as high as itself: at 0.1 m the strip is 0.1 high
    // and centred at 0.05, so it never sticks out above.
    trim.Box({size.x, std::min(0.12f, size.y), 0.02f}, {0, std::min(0.06f, size.y * 0.5f), 0.01f},
             Lit(Skirting));
    if (tiled) {
        // Tiles from the skirting to 1.3 m, grout lines a little proud of them, a capping rail on top.
        constexpr float step = 0.2f, face = 0.012f;
        // One sheet from 0.12 to 1.3 m stands for all the tiles; the joints are thin strips laid
        // on its front, far cheaper than a box per tile.
        trim.Box({size.x, top - 0.12f, face}, {0, 0.12f + (top - 0.12f) * 0.5f, face * 0.5f}, Lit(tile));
        // Gives joints at 0.32, 0.52, 0.72, 0.92 and 1.12 m. The 1 cm margin in the test keeps a
        // joint from landing on the tiles' upper edge.
        for (float y = 0.12f + step; y < top - 0.01f; y += step)
            trim.Box({size.x, 0.01f, 0.004f}, {0, y, face + 0.002f}, Lit(grout));
        // Joints are counted from the wall's -X edge and start at 1, so none lies on the edge
        // itself: a 4 m wall has 20 columns and 19 joints.
        const int columns = static_cast<int>(size.x / step);
        for (int i = 1; i < columns; ++i)
            trim.Box(
                {0.01f, top - 0.12f, 0.004f},
                {-size.x * 0.5f + step * static_cast<float>(i), 0.12f + (top - 0.12f) * 0.5f, face + 0.002f},
                Lit(grout));
        trim.Box({size.x, 0.045f, 0.03f}, {0, top + 0.0225f, 0.015f}, Lit(WindowFrame));
    } else if (size.y > 1.2f) {
        trim.Box({size.x, 0.04f, 0.015f}, {0, 0.95f, 0.0075f}, Lit(WindowFrame));
    }
    Kit::Attach(Kit::Child(root.GetTransform(), "Trim"), trim.Build("Wall.Trim"), trimMaterials);
    // The box includes the trim, so it is deeper than `size.z`: by 2 cm with the skirting alone,
    // by 3 cm with the rail above the tiles.
    return Finish(root);
}

PropModel BuildFloor(Engine::Transform& parent, Vector2 size) {
    return BuildFloor(parent, size, FloorLight, FloorPattern::Checker);
}

PropModel BuildFloor(Engine::Transform& parent, Vector2 size, Color colour, FloorPattern pattern) {
    // As for walls, the negated test also catches NaN, and either bad side replaces both.
    if (!(size.x > 0.f && size.y > 0.f)) {
        Engine::Log::Error("[Content.Models] => a floor needs a positive size; using 4 x 4 m");
        size = {4.f, 4.f};
    }
    // The second shade: the classroom's tiles keep their authored pair.
    const float shade = pattern == FloorPattern::Planks ? 0.92f : 0.87f; // boards differ less than tiles
    // The comparison is exact, and it applies to any pattern. Every other colour is scaled: a
    // channel of 0.8 becomes 0.736 for planks and 0.696 otherwise.
    const Color dark =
        colour == FloorLight ? FloorDark : Color(colour.r * shade, colour.g * shade, colour.b * shade);
    const Kit::MaterialSet materials{Lit(colour), Lit(dark)};
    Engine::GameObject& root = Kit::Child(parent, "Floor");
    // The body is placed so that its open top lies at y = -0.002, below the gap strips at -0.001
    // and the visible surface at 0. Those three heights must keep this order.
    constexpr float thickness = 0.1f;
    Kit::MeshBuilder b(materials);
    // Every pattern below covers the body's top whole.
    b.Add(OpenBox({size.x, thickness, size.y}, {0.f, 1.f, 0.f}),
          Kit::Place({0, -thickness * 0.5f - 0.002f, 0}), Lit(colour));
    if (pattern == FloorPattern::Checker) {
        // 0.5 m tiles in a checker, whole tiles from the centre out (cut at the edges).
        constexpr float tile = 0.5f;
        // Rounded up so a partial tile still covers the rest: 4.2 m gives 9 columns, the last 0.2
        // m wide. The grid starts at the -X, -Z corner, so only the tiles at the far edges are
        // cut.
        const int nx = static_cast<int>(std::ceil(size.x / tile)),
                  nz = static_cast<int>(std::ceil(size.y / tile));
        for (int ix = 0; ix < nx; ++ix)
            for (int iz = 0; iz < nz; ++iz) {
                const float x0 = -size.x * 0.5f + static_cast<float>(ix) * tile;
                const float z0 = -size.y * 0.5f + static_cast<float>(iz) * tile;
                const float x1 = std::min(x0 + tile, size.x * 0.5f), z1 = std::min(z0 + tile, size.y * 0.5f);
                b.Add(Prim::Plane(x1 - x0, z1 - z0), Kit::Place({(x0 + x1) * 0.5f, 0.f, (z0 + z1) * 0.5f}),
                      (ix + iz) % 2 == 0 ? Lit(colour) : Lit(dark));
            }
    } else if (pattern == FloorPattern::Planks) {
        // Boards 0.2 m wide along Z, every other one a shade darker, their ends staggered.
        constexpr float board = 0.2f, length = 2.4f, gap = 0.012f;
        // The gaps between boards show a darker layer a little below (at −0.001). It is laid
        // as strips under the gaps rather than as one sheet under the whole floor: hidden
        // under the boards, a sheet only costs. 1.2 cm to spare on each side: with 4 mm, pixels
        // of a gap far off at a grazing angle missed the strip; a wider strip costs more.
        constexpr float strip = gap + 0.024f, under = -0.001f;
        const float halfX = size.x * 0.5f, halfZ = size.y * 0.5f;
        // Strips are centred on the joints, so those along the floor's border would hang over by
        // half their width. Clamping cuts them back to the floor, where 1.8 cm remains of the 3.6.
        auto gapStrip = [&](float xa, float xb, float za, float zb) {
            xa = std::max(xa, -halfX), xb = std::min(xb, halfX);
            za = std::max(za, -halfZ), zb = std::min(zb, halfZ);
            b.Add(FlatRectangle(xa, xb, za, zb, under), Engine::Matrix4(1.f), Lit(dark));
        };
        const int nx = static_cast<int>(std::ceil(size.x / board));
        for (int ix = 0; ix < nx; ++ix) {
            const float x0 = -halfX + static_cast<float>(ix) * board;
            const float x1 = std::min(x0 + board, halfX);
            float z0 = -halfZ;
            // Only the first board of a row is shortened, to between 35 % and 100 % of 2.4 m. Rows
            // 0, 1 and 2 start with about 0.84, 1.80 and 1.21 m, so the ends of neighbouring rows
            // do not line up.
            float run = length * (0.35f + 0.65f * std::fmod(0.618f * static_cast<float>(ix), 1.f));
            int piece = 0;
            // Each row lays the strip along its -X side only; the next row's strip serves the
            // other side, and the last one follows after the loop.
            gapStrip(x0 - strip * 0.5f, x0 + strip * 0.5f, -halfZ, halfZ);
            // The small tolerance stops rounding from adding one more board of almost no length at
            // the end.
            while (z0 < halfZ - 1e-4f) {
                const float z1 = std::min(z0 + run, halfZ);
                // Each board is smaller than its cell by one gap, half on each side, so two
                // neighbours together leave the full 1.2 cm open. A full-width board is 0.188 m
                // wide.
                b.Add(Prim::Plane(x1 - x0 - gap, z1 - z0 - gap),
                      Kit::Place({(x0 + x1) * 0.5f, 0.f, (z0 + z1) * 0.5f}),
                      (ix + piece) % 2 == 0 ? Lit(colour) : Lit(dark));
                // Laid at the start of each board, so the end of the last one is still uncovered
                // when the loop finishes; the call after the loop closes it.
                gapStrip(x0, x1, z0 - strip * 0.5f, z0 + strip * 0.5f);
                z0 = z1;
                run = length;
                ++piece;
            }
            gapStrip(x0, x1, halfZ - strip * 0.5f, halfZ + strip * 0.5f);
        }
        // The +X border has no following row to lay its strip, so it is added here.
        gapStrip(halfX - strip * 0.5f, halfX + strip * 0.5f, -halfZ, halfZ);
    } else {
        // A single plane is enough here; the darker slot stays in the material set without any
        // triangles.
        b.Add(Prim::Plane(size.x, size.y), Kit::Place({0.f, 0.f, 0.f}), Lit(colour));
    }
    Kit::Attach(root, b.Build("Floor"), materials);
    return Finish(root);
}

} // namespace Content::Models
