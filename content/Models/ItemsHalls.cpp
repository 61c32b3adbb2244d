// Items of the toilet, the corridor and the locker room: FireExtinguisher,
// Fountain, Mirror, WallSoap, WallTissue, TowelDispenser, ShowerHead, Shoes,
// LetterG. Wall-mounted ones face +Z from their mount point.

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

// FireExtinguisher --------------------------------------------------------------------
// 0.55 m tall, standing: a red bottle with a white label, a black valve and lever,
// a gauge, and a hose curling down to its nozzle.

ItemModel FireExtinguisher(Engine::Transform& parent) {
    // The set is static so that the captureless lambda below can read it as well as NewItem. Each
    // paint the lambda uses has an entry here, and Lit(Red) and its Detail form count as separate
    // entries, so a new paint in the mesh needs a new entry too.
    static const Kit::MaterialSet materials{Lit(Red),
                                            Lit(Graphite),
                                            Lit(Chrome),
                                            Kit::Detail(Lit(White)),
                                            Kit::Detail(Lit(Charcoal)),
                                            Kit::Detail(Glow(White)),
                                            Kit::Detail(Lit(Red))};
    ItemModel model = NewItem(parent, "FireExtinguisher", materials);
    // The lambda captures nothing: the mesh depends only on constants and the static set, not on
    // parent, so it comes out the same whichever call happens to build it.
    AddBody(model, *model.root, Kit::Cached("FireExtinguisher/Body", [] {
                MeshBuilder b(materials);
                // Each pair is a radius and a height, listed from the floor up. The profile starts
                // and ends at radius 0, which closes the base and the top on the axis; between
                // them the wall runs straight from 0.012 to 0.36 and then narrows to the neck.
                const std::array<Vector2, 8> bottle{Vector2{0, 0},   {0.074f, 0},      {0.082f, 0.012f},
                                                    {0.082f, 0.36f}, {0.072f, 0.405f}, {0.045f, 0.432f},
                                                    {0.02f, 0.442f}, {0, 0.442f}};
                b.Add(Shapes::Lathe(bottle, 24), Kit::Place({0, 0, 0}), Lit(Red));
                // The label is a slightly wider cylinder, 0.0835 against the bottle's 0.082, so it
                // covers the red by 1.5 mm. It spans heights 0.175 to 0.285, inside the straight
                // part of the wall; higher up, the shoulder would fall away from it.
                b.Cylinder(0.0835f, 0.11f, {0, 0.23f, 0}, Kit::Detail(Lit(White)), {}, 24);
                b.Box({0.05f, 0.012f, 0.004f}, {0, 0.255f, 0.0835f}, Kit::Detail(Lit(Charcoal)));
                b.Box({0.036f, 0.008f, 0.004f}, {0, 0.232f, 0.0835f}, Kit::Detail(Lit(Red)));
                b.Box({0.05f, 0.008f, 0.004f}, {0, 0.212f, 0.0835f}, Kit::Detail(Lit(Charcoal)));
                // Valve, levers and gauge.
                b.Cylinder(0.02f, 0.03f, {0, 0.452f, 0}, Lit(Chrome), {}, 12);
                b.Rounded({0.045f, 0.04f, 0.045f}, 0.008f, {0, 0.485f, 0}, Lit(Graphite));
                // Both levers reach out towards -X, and their opposite tilts spread them: the
                // outer end of this one rises to about 0.53 while that of the lower one drops to
                // about 0.483.
                b.Rounded({0.12f, 0.012f, 0.026f}, 0.005f, {-0.045f, 0.52f, 0}, Lit(Graphite), {0, 0, -10});
                b.Rounded({0.1f, 0.012f, 0.026f}, 0.005f, {-0.04f, 0.49f, 0}, Lit(Graphite), {0, 0, 8});
                b.Cylinder(0.016f, 0.01f, {0, 0.49f, 0.026f}, Lit(Chrome), {90, 0, 0}, 14);
                // The gauge is stacked along Z without overlap: the case ends at 0.031, this face
                // fills 0.031 to 0.033 and the needle 0.033 to 0.034. Moving or thickening one
                // layer means shifting those in front of it.
                b.Cylinder(0.012f, 0.002f, {0, 0.49f, 0.032f}, Kit::Detail(Glow(White)), {90, 0, 0}, 14);
                b.Box({0.002f, 0.01f, 0.001f}, {0.002f, 0.492f, 0.0335f}, Kit::Detail(Lit(Red)), {0, 0, -40});
                // The hose, from the valve round the front of the bottle to its nozzle.
                std::vector<Vector3> hose;
                for (int i = 0; i <= 16; ++i) {
                    const float t = static_cast<float>(i) / 16.f;
                    // The angle sweeps from 40 to 110 degrees round the bottle's axis, where 90
                    // degrees is straight ahead at +Z, so the hose crosses the front and ends a
                    // little to the -X side.
                    const float a = (40.f + 70.f * t) * Math::Deg2Rad;
                    // The sine pushes the hose outwards early while the t * t below delays its
                    // fall: at t = 0.5 it has made 71% of its way out but only 25% of its drop. It
                    // ends at radius 0.095, which leaves the 0.011 thick tube just outside the
                    // 0.0835 label.
                    const float r = 0.03f + 0.065f * std::sin(t * Math::Pi * 0.5f);
                    hose.push_back({r * std::cos(a), 0.48f - 0.34f * t * t, r * std::sin(a)});
                }
                b.Add(Shapes::Sweep(hose, 0.011f, 8), Kit::Place({0, 0, 0}), Lit(Graphite));
                // The nozzle is placed from the last hose point, so it follows when the curve
                // changes. The half turn about X stands the cone upside down.
                b.Add(Prim::Cone(0.018f, 0.05f, 12),
                      Kit::Place(hose.back() + Vector3(0, -0.022f, 0), Vector3(180, 0, 0)), Lit(Graphite));
                return b.Build("FireExtinguisher.Body");
            }));
    return model;
}

// Fountain --------------------------------------------------------------------------------
// A drinking fountain on the wall, 0.4 m wide: a white basin on a back plate,
// a chrome spout with its arc of water, a blue push button. Its pipe into the
// wall stays behind.

ItemModel Fountain(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(White),
                                            Lit(Steel),
                                            Lit(Chrome),
                                            Kit::Detail(Lit(Blue)),
                                            Kit::Detail(Glass(Color(0.55f, 0.85f, 1.f, 0.75f))),
                                            Kit::Detail(Lit(Graphite))};
    // The pipe has a set of its own because it is a separate object with a separate mesh, not a
    // part of the body mesh.
    static const Kit::MaterialSet pipeMaterials{Lit(Chrome)};
    ItemModel model = NewItem(parent, "Fountain", materials);
    model.wallMounted = true;
    Engine::Transform& root = model.root->GetTransform();
    Engine::GameObject& pipe = Kit::Child(root, "Pipe");
    Kit::Attach(pipe,
                Kit::Cached("Fountain/Pipe",
                            [] {
                                MeshBuilder b(pipeMaterials);
                                // The path starts at y = -0.09, just inside the basin whose
                                // underside is at -0.1, so the upper end of the pipe is hidden
                                // while the body is in place.
                                const std::array<Vector3, 3> path{
                                    Vector3{0, -0.09f, 0.12f}, {0, -0.2f, 0.1f}, {0, -0.25f, 0.016f}};
                                b.Add(Shapes::Sweep(path, 0.016f, 10), Kit::Place({0, 0, 0}), Lit(Chrome));
                                b.Cylinder(0.03f, 0.008f, {0, -0.255f, 0.004f}, Lit(Chrome), {90, 0, 0}, 14);
                                return b.Build("Fountain.Pipe");
                            }),
                pipeMaterials);
    // The pipe has to exist as a child before it can be handed over here. It is kept out of the
    // body mesh below, since geometry merged into that mesh could not be left on the wall by
    // itself.
    AddRemaining(model, pipe, false);
    AddBody(model, *model.root, Kit::Cached("Fountain/Body", [] {
                MeshBuilder b(materials);
                // The wall is the plane z = 0 and the item grows towards +Z: half of the 0.025
                // depth is used as the offset, so the back of the plate lies flush with the wall.
                b.Rounded({0.42f, 0.3f, 0.025f}, 0.02f, {0, 0.05f, 0.0125f}, Lit(White));
                // The basin: a deep rounded shell with a steel bowl set into its top.
                b.Rounded({0.4f, 0.13f, 0.3f}, 0.05f, {0, -0.035f, 0.16f}, Lit(White));
                // The steel spans y = 0.015 to 0.035 and the basin's top is at 0.03, so it stands
                // 5 mm proud; set any lower than that top, it would vanish inside the white shell.
                b.Rounded({0.32f, 0.02f, 0.22f}, 0.04f, {0, 0.025f, 0.165f}, Lit(Steel));
                b.Cylinder(0.02f, 0.005f, {0, 0.035f, 0.165f}, Kit::Detail(Lit(Graphite)), {}, 12);
                // Spout and the arc of water.
                const std::array<Vector3, 3> spout{
                    Vector3{0.1f, 0.03f, 0.08f}, {0.1f, 0.07f, 0.09f}, {0.085f, 0.085f, 0.12f}};
                b.Add(Shapes::Sweep(spout, 0.011f, 8), Kit::Place({0, 0, 0}), Lit(Chrome));
                std::vector<Vector3> water;
                for (int i = 0; i <= 10; ++i) {
                    const float t = static_cast<float>(i) / 10.f;
                    // The sine lifts the middle of the arc and the linear term brings it down: y
                    // is 0.09 at the spout, 0.11 halfway and 0.03 at the end. That last point is
                    // below the top of the steel at 0.035, so the jet ends inside the bowl, close
                    // to the drain.
                    water.push_back({0.085f - 0.085f * t, 0.09f + 0.05f * std::sin(t * Math::Pi) - 0.06f * t,
                                     0.12f + 0.05f * t});
                }
                // The glass colour is written out both here and in the material set, so the two
                // must be changed together.
                b.Add(Shapes::Sweep(water, 0.006f, 6), Kit::Place({0, 0, 0}),
                      Kit::Detail(Glass(Color(0.55f, 0.85f, 1.f, 0.75f))));
                // The basin's front is at z = 0.31, so the button sits half sunk in it and shows 6
                // mm. The turn about X points its round face at the user.
                b.Cylinder(0.022f, 0.012f, {-0.13f, -0.03f, 0.31f}, Kit::Detail(Lit(Blue)), {90, 0, 0}, 14);
                return b.Build("Fountain.Body");
            }));
    return model;
}

// Mirror ------------------------------------------------------------------------------------
// 0.48 × 0.64 m on the wall: a teal frame round bright glass with two glints.

ItemModel Mirror(Engine::Transform& parent) {
    // As constexpr values these can be read in the lambda without a capture. That holds while only
    // their values are used; binding one to a reference there would need a capture.
    constexpr float w = 0.48f, h = 0.64f, frame = 0.045f;
    static const Kit::MaterialSet materials{Lit(Teal), Glow(Color::Hex(0xCFEAF6)), Kit::Detail(Glow(White))};
    ItemModel model = NewItem(parent, "Mirror", materials);
    model.wallMounted = true;
    AddBody(
        model, *model.root, Kit::Cached("Mirror/Body", [] {
            MeshBuilder b(materials);
            // Taking off one frame width, not two, carries the glass to the centre line of each
            // rail: its half width is 0.2175 and the rail's inner edge is at 0.195, so the border
            // is buried in the frame and no gap can show.
            b.Box({w - frame, h - frame, 0.008f}, {0, 0, 0.012f}, Glow(Color::Hex(0xCFEAF6)));
            b.Rounded({w, frame, 0.03f}, 0.012f, {0, (h - frame) * 0.5f, 0.015f}, Lit(Teal));
            b.Rounded({w, frame, 0.03f}, 0.012f, {0, -(h - frame) * 0.5f, 0.015f}, Lit(Teal));
            // The side rails run the full height and the other two the full width, so they overlap
            // in the corners and need no mitred joints.
            b.Rounded({frame, h, 0.03f}, 0.012f, {(w - frame) * 0.5f, 0, 0.015f}, Lit(Teal));
            b.Rounded({frame, h, 0.03f}, 0.012f, {-(w - frame) * 0.5f, 0, 0.015f}, Lit(Teal));
            // The glints start at z = 0.0165, half a millimetre in front of the glass, which ends
            // at 0.016. At the same depth the surfaces would flicker against each other.
            b.Box({0.06f, 0.32f, 0.002f}, {0.06f, 0.06f, 0.0175f}, Kit::Detail(Glow(White)), {0, 0, -32});
            b.Box({0.025f, 0.22f, 0.002f}, {0.13f, 0.02f, 0.0175f}, Kit::Detail(Glow(White)), {0, 0, -32});
            return b.Build("Mirror.Body");
        }));
    return model;
}

// WallSoap ------------------------------------------------------------------------------------
// A soap dispenser, 0.2 m tall: a white case, a window showing the pink soap,
// a blue push plate and the nozzle under it.

ItemModel WallSoap(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(White), Lit(Pink), Lit(Blue), Kit::Detail(Lit(Graphite))};
    ItemModel model = NewItem(parent, "WallSoap", materials);
    model.wallMounted = true;
    AddBody(model, *model.root, Kit::Cached("WallSoap/Body", [] {
                MeshBuilder b(materials);
                // The case reaches from the wall to z = 0.1. The window and the push plate are
                // both centred on that front plane, so half of their depth is sunk in the case and
                // the other half shows.
                b.Rounded({0.12f, 0.2f, 0.1f}, 0.025f, {0, 0.02f, 0.05f}, Lit(White));
                b.Rounded({0.07f, 0.08f, 0.01f}, 0.008f, {0, 0.05f, 0.1f}, Lit(Pink));
                b.Rounded({0.09f, 0.045f, 0.02f}, 0.01f, {0, -0.06f, 0.1f}, Lit(Blue), {-12, 0, 0});
                // The nozzle's top is at -0.077, 3 mm inside the case, whose underside is at
                // -0.08. The drop of soap below it overlaps its lower end by 2 mm, so the three
                // parts join without gaps.
                b.Cylinder(0.007f, 0.016f, {0, -0.085f, 0.07f}, Kit::Detail(Lit(Graphite)), {}, 10);
                b.Sphere({0.007f, 0.009f, 0.007f}, {0, -0.1f, 0.07f}, Lit(Pink), {}, 8, 6);
                return b.Build("WallSoap.Body");
            }));
    return model;
}

// WallTissue ------------------------------------------------------------------------------------
// A roll of toilet paper with its sheet hanging down; the chrome holder stays on the wall.

ItemModel WallTissue(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Paper), Lit(DeskWoodDark)};
    static const Kit::MaterialSet holderMaterials{Lit(Chrome)};
    ItemModel model = NewItem(parent, "WallTissue", materials);
    model.wallMounted = true;
    Engine::Transform& root = model.root->GetTransform();
    Engine::GameObject& holder = Kit::Child(root, "Holder");
    Kit::Attach(holder,
                Kit::Cached("WallTissue/Holder",
                            [] {
                                MeshBuilder b(holderMaterials);
                                // The plate ends at z = 0.012 and the back of the roll is at 0.075
                                // - 0.058 = 0.017, which leaves 5 mm between them. A fatter roll
                                // needs its axis, the rod and the arm ends moved out together.
                                b.Rounded({0.16f, 0.06f, 0.012f}, 0.01f, {0, 0.05f, 0.006f}, Lit(Chrome));
                                for (float x : {-0.07f, 0.07f}) {
                                    const std::array<Vector3, 3> arm{
                                        Vector3{x, 0.05f, 0.01f}, {x, 0.04f, 0.06f}, {x, 0.f, 0.075f}};
                                    b.Add(Shapes::Sweep(arm, 0.006f, 8), Kit::Place({0, 0, 0}), Lit(Chrome));
                                }
                                // The quarter turn about Z lays the cylinder along X. Its ends, at
                                // 0.075 either side, pass just beyond the arms at 0.07, and it
                                // shares its axis with the roll.
                                b.Cylinder(0.008f, 0.15f, {0, 0, 0.075f}, Lit(Chrome), {0, 0, 90}, 10);
                                return b.Build("WallTissue.Holder");
                            }),
                holderMaterials);
    AddRemaining(model, holder, false);
    AddBody(model, *model.root, Kit::Cached("WallTissue/Roll", [] {
                MeshBuilder b(materials);
                b.Cylinder(0.058f, 0.11f, {0, 0, 0.075f}, Lit(Paper), {0, 0, 90}, 24);
                // The core is 2 mm longer than the paper, so its end discs stand 1 mm proud on
                // both sides. At equal length the two discs would lie in one plane and fight for
                // the same depth.
                b.Cylinder(0.02f, 0.112f, {0, 0, 0.075f}, Lit(DeskWoodDark), {0, 0, 90}, 14);
                // The loose sheet falls from the front of the roll.
                b.Box({0.105f, 0.16f, 0.003f}, {0, -0.08f, 0.075f + 0.057f}, Lit(Paper));
                return b.Build("WallTissue.Roll");
            }));
    return model;
}

// TowelDispenser ------------------------------------------------------------------------------------
// A blue paper towel dispenser, 0.3 m wide, a towel hanging from its slot.

ItemModel TowelDispenser(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Blue), Lit(White), Lit(Paper),
                                            Kit::Detail(Glass(Color(0.85f, 0.95f, 1.f, 0.6f))),
                                            Kit::Detail(Lit(Steel))};
    ItemModel model = NewItem(parent, "TowelDispenser", materials);
    model.wallMounted = true;
    AddBody(model, *model.root, Kit::Cached("TowelDispenser/Body", [] {
                MeshBuilder b(materials);
                // The case spans y = -0.14 to 0.2 and ends at z = 0.12. The fittings on its front
                // are given depths around that plane so that they break through the blue.
                b.Rounded({0.3f, 0.34f, 0.12f}, 0.03f, {0, 0.03f, 0.06f}, Lit(Blue));
                b.Rounded({0.26f, 0.08f, 0.02f}, 0.015f, {0, -0.105f, 0.115f}, Lit(White));
                b.Rounded({0.16f, 0.05f, 0.01f}, 0.01f, {0, 0.1f, 0.12f},
                          Kit::Detail(Glass(Color(0.85f, 0.95f, 1.f, 0.6f))));
                b.Rounded({0.06f, 0.02f, 0.01f}, 0.006f, {0, 0.15f, 0.12f}, Kit::Detail(Lit(Steel)));
                // The tilt brings the top edge of the towel forward and its lower edge back
                // towards the wall. The top edge ends near y = -0.13, about a centimetre inside
                // the case, which hides where the sheet begins.
                b.Box({0.2f, 0.12f, 0.003f}, {0, -0.19f, 0.09f}, Lit(Paper), {8, 0, 0});
                return b.Build("TowelDispenser.Body");
            }));
    return model;
}

// ShowerHead ------------------------------------------------------------------------------------
// A chrome shower head on its arm; the round plate on the wall stays.

ItemModel ShowerHead(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Chrome), Lit(Steel), Kit::Detail(Lit(Graphite))};
    static const Kit::MaterialSet flangeMaterials{Lit(Chrome)};
    ItemModel model = NewItem(parent, "ShowerHead", materials);
    model.wallMounted = true;
    Engine::Transform& root = model.root->GetTransform();
    // The flange is an object of its own, outside the body mesh, so that it can remain when the
    // arm and head are gone.
    Engine::GameObject& flange = Kit::Child(root, "Flange");
    Kit::Attach(flange,
                Kit::Cached("ShowerHead/Flange",
                            [] {
                                MeshBuilder b(flangeMaterials);
                                b.Cylinder(0.04f, 0.012f, {0, 0, 0.006f}, Lit(Chrome), {90, 0, 0}, 16);
                                return b.Build("ShowerHead.Flange");
                            }),
                flangeMaterials);
    AddRemaining(model, flange, false);
    AddBody(model, *model.root, Kit::Cached("ShowerHead/Body", [] {
                MeshBuilder b(materials);
                const std::array<Vector3, 4> arm{
                    Vector3{0, 0, 0.01f}, {0, 0, 0.1f}, {0, -0.02f, 0.16f}, {0, -0.05f, 0.2f}};
                // The arm starts at z = 0.01, inside the flange that ends at 0.012, so no gap
                // shows where they meet.
                b.Add(Shapes::Sweep(arm, 0.012f, 10), Kit::Place({0, 0, 0}), Lit(Chrome));
                // The head, its face turned down and forward.
                // Its narrow end (0.06 along the tilted axis) meets the arm.
                const Quaternion tilt = Math::Euler(-35, 0, 0);
                // This solves for the origin of the head from the end of the arm: the point 0.06
                // up the tilted axis must land on (0, -0.05, 0.2), which puts the origin near (0,
                // -0.099, 0.234). If the arm's last point or the height of the bell changes, the
                // same numbers must change here.
                const Vector3 head = Vector3(0, -0.05f, 0.2f) - tilt * Vector3(0, 0.06f, 0);
                const std::array<Vector2, 6> bell{Vector2{0, 0.06f}, {0.02f, 0.058f}, {0.05f, 0.03f},
                                                  {0.075f, 0.005f},  {0.075f, 0.f},   {0, 0.f}};
                b.Add(Shapes::Lathe(bell, 24), Kit::Place(head, tilt), Lit(Chrome));
                // The plate hangs below the bell's open face, from 0 to -0.004 along the tilted
                // axis. Its radius of 0.066 against 0.075 leaves a 9 mm chrome rim around it.
                b.Add(Prim::Cylinder(0.066f, 0.004f, 24),
                      Kit::Place(head + tilt * Vector3(0, -0.002f, 0), tilt), Lit(Steel));
                // Ring 1 has 6 holes at radius 0.022 and ring 2 has 12 at 0.044. Count and radius
                // grow together, so the spacing along both rings is the same, about 23 mm.
                for (int ring = 1; ring <= 2; ++ring)
                    for (int i = 0; i < 6 * ring; ++i) {
                        const float a = 2.f * Math::Pi * static_cast<float>(i) / static_cast<float>(6 * ring);
                        // The position is given in the head's own frame and tilted afterwards. At
                        // -0.0045 a dot 2 mm thick is sunk 0.5 mm into the steel and stands 1.5 mm
                        // out of it.
                        const Vector3 p{0.022f * static_cast<float>(ring) * std::cos(a), -0.0045f,
                                        0.022f * static_cast<float>(ring) * std::sin(a)};
                        b.Add(Prim::Cylinder(0.004f, 0.002f, 6), Kit::Place(head + tilt * p, tilt),
                              Kit::Detail(Lit(Graphite)));
                    }
                return b.Build("ShowerHead.Body");
            }));
    return model;
}

// Shoes ------------------------------------------------------------------------------------
// A pair of red sneakers, 0.28 m long, one turned a little.

ItemModel Shoes(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Red), Lit(White), Kit::Detail(Lit(Paper)),
                                            Kit::Detail(Lit(Navy))};
    ItemModel model = NewItem(parent, "Shoes", materials);
    AddBody(
        model, *model.root, Kit::Cached("Shoes/Pair", [] {
            MeshBuilder b(materials);
            // The lambda adds one whole shoe to the shared builder, so both shoes end up in a
            // single mesh. Parts are given in the shoe's own frame, with the sole on y = 0 and the
            // toe towards +Z.
            auto shoe = [&](Vector3 at, float yaw) {
                const Quaternion q = Math::Euler(0, yaw, 0);
                auto put = [&](Engine::Render::MeshPtr mesh, Vector3 p, const Kit::Paint& paint,
                               Vector3 euler = Vector3(0.f), Vector3 scale = Vector3(1.f)) {
                    // The yaw goes on the left, so a part is tilted in the shoe's frame first and
                    // then turned with the shoe. The offset p is turned by the same yaw, which
                    // keeps the parts together at any angle.
                    b.Add(std::move(mesh), Kit::Place(at + q * p, q * Math::Euler(euler), scale), paint);
                };
                put(Prim::RoundedBox({0.1f, 0.028f, 0.28f}, 0.012f, 2), {0, 0.014f, 0}, Lit(White));
                put(Prim::RoundedBox({0.088f, 0.075f, 0.16f}, 0.03f, 2), {0, 0.06f, -0.045f}, Lit(Red));
                // A sphere of radius 1 is scaled, so the scale values are the half sizes of the
                // ellipsoid. This one reaches from z = -0.02 to 0.14, exactly to the front of the
                // sole.
                put(Prim::Sphere(1.f, 16, 10), {0, 0.04f, 0.06f}, Lit(Red), {}, {0.045f, 0.032f, 0.08f});
                put(Prim::Sphere(1.f, 12, 8), {0, 0.033f, 0.11f}, Lit(White), {}, {0.042f, 0.018f, 0.035f});
                put(Prim::RoundedBox({0.05f, 0.012f, 0.09f}, 0.005f, 2), {0, 0.092f, 0.0f}, Lit(Red),
                    {-28, 0, 0});
                for (int i = 0; i < 3; ++i)
                    put(Prim::Box({0.052f, 0.006f, 0.008f}),
                        {0, 0.085f - 0.012f * static_cast<float>(i), 0.01f + 0.022f * static_cast<float>(i)},
                        Kit::Detail(Lit(Paper)), {-28, 0, 0});
                // The upper's side is at x = 0.044 and the stripe spans 0.043 to 0.047, so 1 mm is
                // buried and 3 mm shows.
                put(Prim::Box({0.004f, 0.02f, 0.09f}), {0.045f, 0.055f, -0.04f}, Kit::Detail(Lit(Navy)),
                    {0, 0, 0});
                put(Prim::Box({0.004f, 0.02f, 0.09f}), {-0.045f, 0.055f, -0.04f}, Kit::Detail(Lit(Navy)),
                    {0, 0, 0});
            };
            // The yaws have opposite signs, so the toes point apart by 16 degrees in all.
            shoe({-0.065f, 0, 0}, -6.f);
            shoe({0.075f, 0, 0.02f}, 10.f);
            return b.Build("Shoes.Pair");
        }));
    return model;
}

// LetterG ------------------------------------------------------------------------------------
// A big marquee letter G, 0.6 m tall, standing: red with a row of warm bulbs.

ItemModel LetterG(Engine::Transform& parent) {
    constexpr float outer = 0.3f, inner = 0.19f, depth = 0.12f;
    static const Kit::MaterialSet materials{Lit(Red), Lit(RedDark), Kit::Detail(Glow(Yellow))};
    ItemModel model = NewItem(parent, "LetterG", materials);
    AddBody(model, *model.root, Kit::Cached("LetterG/Body", [] {
                MeshBuilder b(materials);
                // Seen from the front local +X is the viewer's left, so a viewer's angle a is 180 − a here:
                // the arc opens to the viewer's upper right and the bar reaches in from the right.
                const Vector3 centre{0, outer, depth * 0.5f};
                // The ring runs from -180 to 140 degrees and leaves a 40 degree opening. Its
                // centre is one outer radius up and half the depth forward, so the letter stands
                // on y = 0 with its back at z = 0.
                b.Add(Shapes::RingSector(inner, outer, -180.f, 140.f, depth, 28), Kit::Place(centre),
                      Lit(Red));
                // The bar spans x = -0.206 to -0.02. The ring's inner edge is at -0.19, so the bar
                // runs 16 mm into the end of the arc and the two read as one piece.
                b.Box({outer * 0.62f, outer - inner, depth},
                      centre + Vector3(-outer * 0.62f * 0.5f - 0.02f, -0.005f, 0), Lit(Red));
                // The darker face is inset 1 cm from both curved edges, which leaves a red border.
                // It is centred on the front plane, so 2 mm stand out; the bar gets the same
                // treatment below.
                b.Add(Shapes::RingSector(inner + 0.01f, outer - 0.01f, -180.f, 140.f, 0.004f, 28),
                      Kit::Place(centre + Vector3(0, 0, depth * 0.5f)), Lit(RedDark));
                b.Box({outer * 0.62f - 0.02f, outer - inner - 0.02f, 0.004f},
                      centre + Vector3(-outer * 0.62f * 0.5f - 0.02f, -0.005f, depth * 0.5f), Lit(RedDark));
                const float mid = (inner + outer) * 0.5f;
                for (int i = 0; i <= 9; ++i) {
                    // Ten bulbs divide 300 degrees into nine steps of about 33.3, from -170 to
                    // 130, so the first and last stay 10 degrees clear of the ends of the arc.
                    // Another count needs both the loop bound and the divisor changed.
                    const float a = (-170.f + 300.f * static_cast<float>(i) / 9.f) * Math::Deg2Rad;
                    b.Sphere(Vector3(0.017f),
                             centre + Vector3(mid * std::cos(a), mid * std::sin(a), depth * 0.5f + 0.008f),
                             Kit::Detail(Glow(Yellow)), {}, 10, 6);
                }
                // Both bulbs use the bar's own vertical offset of -0.005, which keeps them on its
                // centre line, and the same depth as those on the arc.
                for (float x : {-0.06f, -0.12f})
                    b.Sphere(Vector3(0.017f), centre + Vector3(x, -0.005f, depth * 0.5f + 0.008f),
                             Kit::Detail(Glow(Yellow)), {}, 10, 6);
                return b.Build("LetterG.Body");
            }));
    return model;
}

} // namespace Content::Models::Builders
