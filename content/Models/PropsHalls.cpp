// The corridor's and the locker room's props: banks of lockers in two
// colours, benches, display plinths, the notice board, and a shower bay.
//
//   furniture     Lockers, LockersRed, Bench, Pedestal, ShowerBay
//   on the walls  NoticeBoard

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

namespace {

// Four lockers on a plinth, 1.7 m wide, their doors towards +Z.
Kit::MeshPtr LockerMesh(const Kit::MaterialSet& materials, Color door, const std::string& name) {
    MeshBuilder b(materials);
    // Each locker is 0.42 m wide, so w is 1.68 m; the cap adds 1 cm at either end and brings the
    // whole bank to 1.70 m. Changing count widens the plinth, body and cap together, as they all
    // derive from w.
    constexpr int count = 4;
    constexpr float lw = 0.42f, h = 1.85f, d = 0.45f, plinth = 0.1f;
    const float w = lw * count;
    // The plinth is 4 cm shallower than d and shifted back by half of that. Its rear stays flush
    // at z = -0.225 while its front stops at 0.185, leaving a toe recess under the doors.
    b.Box({w, plinth, d - 0.04f}, {0, plinth * 0.5f, -0.02f}, Lit(Graphite));
    // The same shift keeps the body's rear at -0.225 and puts its front at 0.195, exactly where
    // the 3 cm thick doors begin; the doors then end at d / 2 = 0.225.
    b.Box({w, h - plinth, d - 0.03f}, {0, plinth + (h - plinth) * 0.5f, -0.015f}, Lit(FrameMetal));
    b.Rounded({w + 0.02f, 0.05f, d + 0.02f}, 0.01f, {0, h, 0}, Lit(FrameMetal));
    for (int i = 0; i < count; ++i) {
        // Centres each locker in its own slot, counting from the left end: -0.63, -0.21, 0.21 and
        // 0.63 for the four.
        const float x = -w * 0.5f + lw * (static_cast<float>(i) + 0.5f);
        const float cy = plinth + (h - plinth) * 0.5f;
        // The door is 3 cm narrower than its slot, which leaves a dark gap between neighbours. It
        // spans 0.125 to 1.825 m in height, so its upper edge meets the underside of the cap.
        b.Rounded({lw - 0.03f, h - plinth - 0.05f, 0.03f}, 0.01f, {x, cy, d * 0.5f - 0.015f}, Lit(door));
        // Vents near the top and the bottom, a handle, a number plate.
        for (float base : {h - 0.32f, plinth + 0.12f})
            for (int v = 0; v < 4; ++v)
                b.Box({lw - 0.16f, 0.012f, 0.006f},
                      {x, base + 0.035f * static_cast<float>(v), d * 0.5f + 0.002f}, Lit(Graphite));
        // The handle starts 5 mm inside the door and stands 2.5 cm proud of it. Sinking the back
        // of an applied part like this avoids two faces sharing one plane, which would flicker.
        b.Rounded({0.035f, 0.14f, 0.03f}, 0.012f, {x + lw * 0.3f, cy, d * 0.5f + 0.01f}, Lit(Chrome));
        b.Box({0.08f, 0.04f, 0.006f}, {x, h - 0.45f, d * 0.5f + 0.002f}, Lit(Paper));
    }
    return b.Build(name);
}

PropModel Lockers(Engine::Transform& parent) {
    // The set holds the five finishes that LockerMesh paints with, including the door colour
    // passed to it. It is static, so the lambda can use it without a capture and it outlives this
    // call.
    static const Kit::MaterialSet materials{Lit(LockerBlue), Lit(FrameMetal), Lit(Graphite), Lit(Chrome),
                                            Lit(Paper)};
    return Single(parent, "Lockers", materials, [] { return LockerMesh(materials, LockerBlue, "Lockers"); });
}

PropModel LockersRed(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(LockerRed), Lit(FrameMetal), Lit(Graphite), Lit(Chrome),
                                            Lit(Paper)};
    // The mesh differs from the blue bank in door colour and name alone; a change of shape belongs
    // in LockerMesh, where it reaches both.
    return Single(parent, "LockersRed", materials,
                  [] { return LockerMesh(materials, LockerRed, "LockersRed"); });
}

PropModel Bench(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(BenchWood), Lit(DeskWoodDark), Lit(FrameMetal), Lit(Rubber)};
    return Single(parent, "Bench", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 1.6f, h = 0.45f;
        // Three slats 11 cm deep at a spacing of 12.5 cm leave gaps of 1.5 cm. Their upper faces
        // come to just under h, at 0.4495 m.
        for (int i = 0; i < 3; ++i)
            b.Rounded({w, 0.035f, 0.11f}, 0.012f, {0, h - 0.018f, -0.125f + 0.125f * static_cast<float>(i)},
                      Lit(i == 1 ? DeskWoodDark : BenchWood));
        for (float x : {-w * 0.5f + 0.15f, w * 0.5f - 0.15f}) {
            for (float z : {-0.14f, 0.14f}) {
                // The leg starts at 0.02 m, on top of the rubber foot that fills the space down to
                // the floor, so the two heights must change together.
                Tube(b, {x, 0.02f, z}, {x, h - 0.04f, z}, 0.018f, Lit(FrameMetal));
                b.Cylinder(0.022f, 0.02f, {x, 0.01f, z}, Lit(Rubber), {}, 10);
            }
            // This crossbar joins the front and back legs and carries the slats: its upper side,
            // 0.40 + 0.016 m, reaches slightly past their underside at 0.4145 m.
            Tube(b, {x, h - 0.05f, -0.15f}, {x, h - 0.05f, 0.15f}, 0.016f, Lit(FrameMetal));
        }
        Tube(b, {-w * 0.5f + 0.15f, 0.12f, 0}, {w * 0.5f - 0.15f, 0.12f, 0}, 0.014f, Lit(FrameMetal));
        return b.Build("Bench");
    });
}

PropModel Pedestal(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(White), Lit(LockerBlue), Lit(PorcelainShade)};
    return Single(parent, "Pedestal", materials, [] {
        MeshBuilder b(materials);
        // A display plinth: what stands on it sits at 0.9 m.
        b.Rounded({0.56f, 0.08f, 0.56f}, 0.02f, {0, 0.04f, 0}, Lit(PorcelainShade));
        // The parts stack without gaps: base to 0.08 m, column from there to 0.84 m, top slab from
        // there to 0.90 m. Changing one height means moving those above it.
        b.Box({0.46f, 0.76f, 0.46f}, {0, 0.46f, 0}, Lit(White));
        // The band is 1 cm wider than the column, so it shows 5 mm proud on each side instead of
        // sharing the column's faces.
        b.Box({0.47f, 0.06f, 0.47f}, {0, 0.8f, 0}, Lit(LockerBlue));
        b.Rounded({0.56f, 0.06f, 0.56f}, 0.02f, {0, 0.87f, 0}, Lit(White));
        return b.Build("Pedestal");
    });
}

PropModel NoticeBoard(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(ShelfWood), Lit(Cork),  Lit(Paper),       Lit(Yellow),
                                            Lit(Pink),      Lit(Ocean), Lit(LockerGreen), Lit(Red)};
    return Single(parent, "NoticeBoard", materials, [] {
        MeshBuilder b(materials);
        // y0 is the lower edge of the cork, not of the frame: the cork runs from 1.05 to 2.00 m
        // and the frame adds 5 cm outside it all round. The back lies in the plane z = 0.
        constexpr float w = 1.5f, h = 0.95f, y0 = 1.05f, frame = 0.05f;
        const float cy = y0 + h * 0.5f;
        b.Box({w, h, 0.02f}, {0, cy, 0.01f}, Lit(Cork));
        for (float y : {y0 - frame * 0.5f, y0 + h + frame * 0.5f})
            b.Rounded({w + 2 * frame, frame, 0.035f}, 0.01f, {0, y, 0.0175f}, Lit(ShelfWood));
        // The uprights are only as tall as the cork, because the two rails already run the full
        // outer width and cover the corners.
        for (float x : {-1.f, 1.f})
            b.Rounded({frame, h, 0.035f}, 0.01f, {x * (w + frame) * 0.5f, cy, 0.0175f}, Lit(ShelfWood));
        // Notices, a little askew, each with a pin.
        struct Note {
            // x and y are the note's centre measured from the centre of the cork, w and h its
            // size, all in metres; tilt is in degrees about Z.
            float x, y, w, h, tilt;
            Color colour;
        };
        // All notes lie at the same depth, so they must not overlap or their faces would fight. A
        // colour used here also needs its entry in the material set above.
        const std::array<Note, 7> notes{
            Note{-0.5f, 0.2f, 0.3f, 0.38f, -4.f, Paper},    {-0.12f, 0.2f, 0.24f, 0.24f, 6.f, Yellow},
            {0.28f, 0.16f, 0.34f, 0.26f, -2.f, Paper},      {0.55f, -0.2f, 0.22f, 0.3f, 5.f, Pink},
            {-0.55f, -0.24f, 0.22f, 0.22f, 3.f, Ocean},     {-0.15f, -0.18f, 0.3f, 0.3f, -5.f, Paper},
            {0.22f, -0.22f, 0.18f, 0.18f, 8.f, LockerGreen}};
        for (const Note& n : notes) {
            // The sheet floats 2 mm off the cork and turns about its own centre.
            b.Box({n.w, n.h, 0.004f}, {n.x, cy + n.y, 0.024f}, Lit(n.colour), {0, 0, n.tilt});
            // The pin's place ignores the tilt, which is fine while angles stay small: on the
            // yellow note, 6 degrees over 9 cm amounts to about 1 cm.
            b.Sphere(Vector3(0.016f), {n.x, cy + n.y + n.h * 0.5f - 0.03f, 0.03f}, Lit(Red), {}, 8, 6);
            // The colour doubles as the switch for writing: the three Paper notes get lines of
            // text, the coloured ones stay blank.
            if (n.colour == Paper)
                for (int line = 0; line < 3; ++line)
                    b.Box({n.w * 0.7f, 0.014f, 0.002f},
                          {n.x, cy + n.y + n.h * 0.2f - 0.06f * static_cast<float>(line), 0.027f}, Lit(Ocean),
                          {0, 0, n.tilt});
        }
        return b.Build("NoticeBoard");
    });
}

PropModel ShowerBay(Engine::Transform& parent) {
    // Kept in one static so that the material set and the panes below ask for the identical glass;
    // an alpha of 0.4 leaves them see-through.
    static const Color frosted(0.86f, 0.95f, 1.f, 0.4f);
    static const Kit::MaterialSet materials{Lit(TileBlue), Lit(White), Lit(Chrome),   Lit(Porcelain),
                                            Lit(Graphite), Lit(Teal),  Glass(frosted)};
    return Single(parent, "ShowerBay", materials, [] {
        MeshBuilder b(materials);
        // A tiled back on the wall, two frosted partitions (the camera looks through
        // them when it follows the hand in from the side), a tray; the shower head is
        // an item mounted on the tiles at 1.9 m. Its back is the wall, at z = −0.4.
        constexpr float w = 1.1f, h = 2.2f, back = -0.4f;
        b.Box({w, h, 0.03f}, {0, h * 0.5f, back + 0.015f}, Lit(TileBlue));
        // Joints every 0.2 m from 0.2 to 2.0 m; an eleventh would fall on the upper edge at 2.2 m.
        for (int row = 1; row < 11; ++row)
            b.Box({w, 0.008f, 0.004f}, {0, 0.2f * static_cast<float>(row), back + 0.032f}, Lit(White));
        // The 0.05 shift centres the joints at -0.4, -0.2, 0, 0.2 and 0.4, leaving equal cut tiles
        // of 0.15 m at both edges.
        for (int col = 1; col < 6; ++col)
            b.Box({0.008f, h, 0.004f},
                  {-w * 0.5f + 0.2f * static_cast<float>(col) - 0.05f, h * 0.5f, back + 0.032f}, Lit(White));
        for (float x : {-1.f, 1.f}) {
            // The pane reaches 1 cm into the tiles at the back and ends at z = 0.28, where the
            // front post begins.
            b.Box({0.02f, 1.8f, 0.66f}, {x * w * 0.5f, 1.05f, back + 0.35f}, Glass(frosted));
            b.Box({0.04f, 1.9f, 0.04f}, {x * w * 0.5f, 1.05f, back + 0.7f}, Lit(White));
            b.Box({0.04f, 0.04f, 0.7f}, {x * w * 0.5f, 1.98f, back + 0.35f}, Lit(White));
        }
        b.Rounded({w - 0.04f, 0.06f, 0.76f}, 0.02f, {0, 0.03f, back + 0.38f}, Lit(Porcelain));
        b.Cylinder(0.05f, 0.004f, {0, 0.062f, back + 0.38f}, Lit(Graphite), {}, 12);
        // Mixer knobs, and the curtain rail with the curtain drawn to one side.
        for (float x : {-0.12f, 0.12f})
            b.Cylinder(0.035f, 0.04f, {x, 1.15f, back + 0.05f}, Lit(Chrome), {90, 0, 0}, 12);
        // The rail runs between the tops of the two front posts, in their plane at z = 0.3.
        Tube(b, {-w * 0.5f, 2.0f, back + 0.7f}, {w * 0.5f, 2.0f, back + 0.7f}, 0.012f, Lit(Chrome));
        // Folds sit 5 cm apart but are 7 cm thick, so they merge into one gathered curtain, from x
        // = 0.49 inwards to 0.34. Their tops touch the rail.
        for (int fold = 0; fold < 4; ++fold)
            b.Cylinder(0.035f, 1.45f,
                       {w * 0.5f - 0.06f - 0.05f * static_cast<float>(fold), 1.27f, back + 0.7f}, Lit(Teal),
                       {}, 10);
        return b.Build("ShowerBay");
    });
}

// The builders are local to this file and are reached through this table, so a new prop needs a
// row here. Each name matches the one its builder passes to Single.
constexpr std::array Halls{
    PropEntry{"Lockers", &Lockers},
    PropEntry{"LockersRed", &LockersRed},
    PropEntry{"Bench", &Bench},
    PropEntry{"Pedestal", &Pedestal},
    PropEntry{"NoticeBoard", &NoticeBoard},
    PropEntry{"ShowerBay", &ShowerBay},
};

} // namespace

// The span points into a constant with static storage, so callers may keep it.
std::span<const PropEntry> PropBuilders::HallProps() {
    return Halls;
}

} // namespace Content::Models
