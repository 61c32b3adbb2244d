// The principal's office: the big desk with its leather inlay, the high-backed
// armchair, a filing cabinet, a low sideboard, visitors' chairs, the rug, and a
// framed certificate.
//
//   furniture     PrincipalDesk, Armchair, VisitorChair, FilingCabinet, Credenza, SecretaryDesk
//   on the floor  Rug (flat: not an obstacle)
//   on the walls  Certificate

#include "PropKit.h"
#include "Shapes.h"

#include <array>

namespace Content::Models {

using namespace Palette;
using namespace PropBuilders;
using Engine::Vector3;
using Kit::MeshBuilder;

namespace {

PropModel PrincipalDesk(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(DeskMahogany), Lit(Walnut), Lit(DeskInlay), Lit(Brass)};
    return Single(parent, "PrincipalDesk", materials, [] {
        MeshBuilder b(materials);
        // Front (+Z) towards the visitors: a closed modesty panel; drawers on the principal's side.
        constexpr float w = 1.9f, d = 0.85f, h = 0.78f;
        b.Rounded({w, 0.05f, d}, 0.015f, {0, h - 0.025f, 0}, Lit(DeskMahogany));
        // The inlay is sunk 2 mm into the top, which ends at 0.78 m, and rises 4 mm above it.
        b.Box({w - 0.5f, 0.006f, d - 0.3f}, {0, h + 0.001f, -0.02f}, Lit(DeskInlay));
        for (float x : {-1.f, 1.f}) {
            // Puts the two drawer pedestals at x = -0.70 and 0.70. Each is 0.46 m wide, so they
            // span 0.47 to 0.93 m from the middle, just inside the edge of the top.
            const float px = x * (w * 0.5f - 0.25f);
            b.Box({0.46f, h - 0.05f, d - 0.08f}, {px, (h - 0.05f) * 0.5f, 0}, Lit(Walnut));
            for (int i = 0; i < 3; ++i) {
                // Drawer centres at 0.14, 0.34 and 0.54 m; fronts 0.17 m tall leave 3 cm between
                // them.
                const float y = 0.14f + 0.2f * static_cast<float>(i);
                // The minus sign puts the fronts on the -Z face, the sitter's side. They sink 2 mm
                // into the pedestal, and the brass handles in turn sink 3 mm into the fronts.
                b.Rounded({0.4f, 0.17f, 0.02f}, 0.006f, {px, y, -(d - 0.08f) * 0.5f - 0.008f},
                          Lit(DeskMahogany));
                b.Rounded({0.1f, 0.02f, 0.02f}, 0.008f, {px, y + 0.03f, -(d - 0.08f) * 0.5f - 0.025f},
                          Lit(Brass));
            }
        }
        // The width w - 0.96 = 0.94 m is exactly the space between the pedestals, so it depends on
        // their width and position. The panel hangs from the underside of the top and stops 0.23 m
        // above the floor.
        b.Box({w - 0.96f, 0.5f, 0.03f}, {0, h - 0.3f, d * 0.5f - 0.08f}, Lit(Walnut));
        // A brass strip right under the top, set back 1 cm from its front edge.
        b.Box({w - 0.02f, 0.04f, 0.02f}, {0, h - 0.07f, d * 0.5f - 0.02f}, Lit(Brass));
        return b.Build("PrincipalDesk");
    });
}

PropModel Armchair(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Leather), Lit(LeatherDark), Lit(Chrome), Lit(Graphite),
                                            Lit(Brass)};
    return Single(parent, "Armchair", materials, [] {
        MeshBuilder b(materials);
        // The principal's high-backed swivel chair: seat at 0.5 m, back to 1.25 m.
        b.Rounded({0.6f, 0.14f, 0.56f}, 0.05f, {0, 0.5f, 0.02f}, Lit(Leather));
        // The negative angle about X tips the upper end towards -Z, away from the sitter. The
        // lower end starts slightly below the seat's upper face at 0.57 m, so no gap opens between
        // the two.
        b.Rounded({0.6f, 0.8f, 0.14f}, 0.06f, {0, 0.95f, -0.26f}, Lit(Leather), {-8, 0, 0});
        for (int i = 0; i < 3; ++i)
            b.Sphere(Vector3(0.018f), {-0.15f + 0.15f * static_cast<float>(i), 1.05f, -0.18f}, Lit(Brass), {},
                     8, 6);
        // The chrome post ends at 0.70 m, 2 cm inside the armrest, whose underside is at 0.68 m.
        for (float x : {-0.33f, 0.33f}) {
            b.Rounded({0.08f, 0.08f, 0.46f}, 0.035f, {x, 0.72f, 0.0f}, Lit(LeatherDark));
            b.Rounded({0.05f, 0.2f, 0.05f}, 0.02f, {x, 0.6f, 0.12f}, Lit(Chrome));
        }
        // The column's upper end meets the underside of the seat at 0.43 m.
        b.Cylinder(0.04f, 0.3f, {0, 0.28f, 0}, Lit(Chrome), {}, 12);
        for (int i = 0; i < 5; ++i) {
            // Five legs at 72 degrees close the full circle; another number of legs needs 360
            // divided by it.
            const float a = 72.f * static_cast<float>(i);
            // A level unit vector, +Z turned about the vertical axis. Having no height of its own,
            // it can be scaled to the 0.3 m reach, with the height added separately.
            const Vector3 dir = Engine::Math::Euler(0, a, 0) * Vector3(0, 0, 1);
            Tube(b, {0, 0.1f, 0}, dir * 0.3f + Vector3(0, 0.06f, 0), 0.02f, Lit(Chrome));
            // The castor shares the direction and reach of its leg, so it stays under the leg's
            // end. Its size and the height of its centre are the same 0.035 and should change
            // together.
            b.Sphere(Vector3(0.035f), dir * 0.3f + Vector3(0, 0.035f, 0), Lit(Graphite), {}, 8, 6);
        }
        return b.Build("Armchair");
    });
}

PropModel VisitorChair(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(DeskInlay), Lit(Walnut)};
    return Single(parent, "VisitorChair", materials, [] {
        MeshBuilder b(materials);
        b.Rounded({0.48f, 0.1f, 0.46f}, 0.03f, {0, 0.46f, 0.02f}, Lit(DeskInlay));
        b.Rounded({0.46f, 0.42f, 0.07f}, 0.03f, {0, 0.78f, -0.2f}, Lit(DeskInlay), {-6, 0, 0});
        // The legs stand on the floor and are 0.42 m tall, 1 cm more than the height of the seat's
        // underside, so they end inside the cushion.
        for (float x : {-0.2f, 0.2f})
            for (float z : {-0.18f, 0.2f})
                b.Box({0.04f, 0.42f, 0.04f}, {x, 0.21f, z}, Lit(Walnut));
        for (float x : {-0.22f, 0.22f})
            b.Rounded({0.05f, 0.04f, 0.42f}, 0.015f, {x, 0.64f, 0.0f}, Lit(Walnut));
        return b.Build("VisitorChair");
    });
}

PropModel FilingCabinet(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(CabinetGrey), Lit(FrameMetal), Lit(Chrome), Lit(Paper)};
    return Single(parent, "FilingCabinet", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 0.5f, h = 1.32f, d = 0.6f;
        b.Rounded({w, h, d}, 0.012f, {0, h * 0.5f, 0}, Lit(FrameMetal));
        for (int i = 0; i < 4; ++i) {
            // Splits the height less 6 cm into four equal drawers of 0.315 m, starting 4 cm up:
            // centres at about 0.20, 0.51, 0.83 and 1.14 m.
            const float y = 0.04f + (h - 0.06f) * (static_cast<float>(i) + 0.5f) / 4.f;
            // Each front is 2.5 cm shorter than its share, and the metal body shows through as the
            // gap. It sits half sunk in the body, 1 cm on either side of a plane 5 mm in front of
            // it.
            b.Rounded({w - 0.04f, (h - 0.06f) / 4.f - 0.025f, 0.02f}, 0.008f, {0, y, d * 0.5f + 0.005f},
                      Lit(CabinetGrey));
            // Handle and label are placed from the drawer's centre, at 5 and 10 cm above it, so
            // they follow if the drawers are resized; a front much shorter than today's 0.29 m
            // would lose the label over its edge.
            b.Rounded({0.16f, 0.03f, 0.03f}, 0.012f, {0, y + 0.05f, d * 0.5f + 0.025f}, Lit(Chrome));
            b.Box({0.09f, 0.035f, 0.004f}, {0, y + 0.1f, d * 0.5f + 0.016f}, Lit(Paper));
        }
        return b.Build("FilingCabinet");
    });
}

PropModel Credenza(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(DeskMahogany), Lit(Walnut), Lit(Brass)};
    return Single(parent, "Credenza", materials, [] {
        MeshBuilder b(materials);
        // A low sideboard against the wall, for the principal's trophies and photos at 0.8 m.
        constexpr float w = 1.8f, h = 0.8f, d = 0.45f;
        b.Rounded({w, 0.04f, d}, 0.012f, {0, h - 0.02f, 0}, Lit(DeskMahogany));
        // The body fills the space between the 8 cm feet and the top slab: 0.68 m tall, from 0.08
        // to 0.76 m. Its shift of 1 cm to the rear leaves room for the doors under the front edge.
        b.Box({w - 0.04f, h - 0.12f, d - 0.04f}, {0, (h - 0.12f) * 0.5f + 0.08f, -0.01f}, Lit(Walnut));
        for (int i = 0; i < 3; ++i) {
            // Three equal doors centred at -0.6, 0 and 0.6. Each is 0.56 m wide, so the outer ones
            // end at 0.88 m, flush with the sides of the body.
            const float x = -w / 3.f + w / 3.f * static_cast<float>(i);
            b.Rounded({w / 3.f - 0.04f, h - 0.18f, 0.02f}, 0.008f,
                      {x, (h - 0.12f) * 0.5f + 0.08f, d * 0.5f - 0.02f}, Lit(DeskMahogany));
            b.Sphere(Vector3(0.018f), {x, h * 0.55f, d * 0.5f + 0.005f}, Lit(Brass), {}, 8, 6);
        }
        for (float x : {-w * 0.5f + 0.06f, w * 0.5f - 0.06f})
            b.Box({0.05f, 0.08f, d - 0.06f}, {x, 0.04f, 0}, Lit(Walnut));
        return b.Build("Credenza");
    });
}

PropModel SecretaryDesk(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(White), Lit(CabinetGrey), Lit(FrameMetal), Lit(Paper),
                                            Lit(LockerBlue)};
    return Single(parent, "SecretaryDesk", materials, [] {
        MeshBuilder b(materials);
        // The secretary's long desk by the door: 2 m of top at 0.76 m, a blotter in the middle.
        constexpr float w = 2.0f, d = 0.7f, h = 0.76f;
        b.Rounded({w, 0.04f, d}, 0.012f, {0, h - 0.02f, 0}, Lit(White));
        // Pedestals centred 0.25 m in from each end, at -0.75 and 0.75. They are 0.44 m wide,
        // which lets the top overhang them by 3 cm.
        for (float x : {-w * 0.5f + 0.25f, w * 0.5f - 0.25f}) {
            b.Box({0.44f, h - 0.04f, d - 0.08f}, {x, (h - 0.04f) * 0.5f, 0}, Lit(CabinetGrey));
            // The drawers are only hinted at by thin metal strips at 0.22, 0.42 and 0.62 m on the
            // -Z face, where the secretary sits.
            for (int i = 0; i < 3; ++i)
                b.Box({0.3f, 0.02f, 0.01f},
                      {x, 0.22f + 0.2f * static_cast<float>(i), -(d - 0.08f) * 0.5f - 0.005f},
                      Lit(FrameMetal));
        }
        // A front panel hanging from the underside of the top, 0.40 m deep, which leaves the
        // lowest 0.32 m open.
        b.Box({w - 1.0f, 0.4f, 0.02f}, {0, h - 0.24f, d * 0.5f - 0.06f}, Lit(CabinetGrey));
        b.Box({0.6f, 0.006f, 0.4f}, {0, h + 0.001f, -0.05f}, Lit(LockerBlue));
        // The sheet lies on the blotter and shows 1 mm above it, its upper face at h + 0.005
        // against h + 0.004. The 8 degree turn about Y keeps it from looking ruled into place.
        b.Box({0.2f, 0.004f, 0.28f}, {0.12f, h + 0.003f, -0.05f}, Lit(Paper), {0, 8, 0});
        return b.Build("SecretaryDesk");
    });
}

PropModel Rug(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(RugRed), Lit(RugGold)};
    return Single(parent, "Rug", materials, [] {
        MeshBuilder b(materials);
        constexpr float w = 3.2f, d = 2.2f;
        b.Box({w, 0.012f, d}, {0, 0.006f, 0}, Lit(RugRed));
        // The gold is a full sheet, not a frame: the smaller red one laid over it leaves a 5 cm
        // gold stripe showing, 10 cm in from the rug's edge. Each layer must end higher than the
        // one before, here 12, 15 and 18 mm.
        b.Box({w - 0.2f, 0.004f, d - 0.2f}, {0, 0.013f, 0}, Lit(RugGold));
        b.Box({w - 0.3f, 0.006f, d - 0.3f}, {0, 0.015f, 0}, Lit(RugRed));
        // A full ring laid flat by the quarter turn about X and stretched 1.4 times along X, so
        // its outer edge is an oval reaching 0.56 m by 0.40 m from the centre.
        b.Add(Shapes::RingSector(0.32f, 0.4f, 0.f, 360.f, 0.006f, 28),
              Kit::Place({0, 0.018f, 0}, Vector3(90, 0, 0), {1.4f, 1.f, 1.f}), Lit(RugGold));
        return b.Build("Rug");
    });
}

PropModel Certificate(Engine::Transform& parent) {
    static const Kit::MaterialSet materials{Lit(Gold), Lit(Paper), Lit(Ink), Lit(Red)};
    return Single(parent, "Certificate", materials, [] {
        MeshBuilder b(materials);
        // cy is the height of the certificate's centre, and the rest is placed from it; the
        // frame's back lies in the plane z = 0.
        constexpr float w = 0.6f, h = 0.45f, cy = 1.75f;
        b.Rounded({w, h, 0.03f}, 0.008f, {0, cy, 0.015f}, Lit(Gold));
        b.Box({w - 0.08f, h - 0.08f, 0.006f}, {0, cy, 0.032f}, Lit(Paper));
        b.Box({w - 0.22f, 0.035f, 0.003f}, {0, cy + 0.1f, 0.036f}, Lit(Ink));
        // Lines of text that shorten downwards, 0.34, 0.28 and 0.22 m wide, which keeps the lower
        // right corner free for the seal.
        for (int i = 0; i < 3; ++i)
            b.Box({w - 0.26f - 0.06f * static_cast<float>(i), 0.012f, 0.003f},
                  {0, cy + 0.02f - 0.04f * static_cast<float>(i), 0.036f}, Lit(Ink));
        // The quarter turn about X points the disc's flat face forwards; unturned, it would show
        // its thin edge.
        b.Cylinder(0.035f, 0.004f, {0.17f, cy - 0.12f, 0.037f}, Lit(Red), {90, 0, 0}, 14);
        return b.Build("Certificate");
    });
}

// The lookup table for this room: a builder left out of it cannot be reached through OfficeProps.
constexpr std::array Office{
    PropEntry{"PrincipalDesk", &PrincipalDesk},
    PropEntry{"Armchair", &Armchair},
    PropEntry{"VisitorChair", &VisitorChair},
    PropEntry{"FilingCabinet", &FilingCabinet},
    PropEntry{"Credenza", &Credenza},
    PropEntry{"SecretaryDesk", &SecretaryDesk},
    PropEntry{"Rug", &Rug},
    PropEntry{"Certificate", &Certificate},
};

} // namespace

std::span<const PropEntry> PropBuilders::OfficeProps() {
    return Office;
}

} // namespace Content::Models
