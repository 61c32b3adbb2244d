// The accessory models. Map:
//   materials      one shared set per accessory, outlined like the hand's skin
//   OnJoint        a mesh placed on one joint of the hand
//   small pieces   watch, ring, gold ring, bracelet, nail polish, tattoo
//   whole hands    glove, cat paw, robot hand, skeleton hand, boxing glove
//   the table      id → builder, whether it covers the hand, its picture's framing

#include "Accessories.h"

#include "HandShape.h"
#include "Kit.h"
#include "Palette.h"
#include "Shapes.h"

#include <Engine/Core/Log.h>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace Content::Models {

namespace {

using Engine::Color;
using Engine::Vector3;
using Kit::MaterialSet;
using Kit::Paint;
namespace Prim = Engine::Render::Primitives;

Kit::MaterialPtr Inked(Color color, Color line, const char* name) {
    return Engine::Render::Material::Outlined(color, line, 3.f, name);
}

// Builds the accessory's parts onto a hand.
struct Builder {
    Engine::Transform& hand;
    std::vector<Engine::GameObject*>& parts;
    std::string id;

    Engine::Transform& Joint(const std::string& path) const {
        Engine::Transform* joint = hand.Find(path);
        if (!joint)
            throw std::logic_error("accessory " + id + ": the hand has no joint " + path);
        return *joint;
    }
    // A mesh on a joint, built once per key for every hand, when a hand wearing it is first drawn:
    // the catalogue on the player's hand builds only what the player wears. `materials` are the
    // accessory's static set; `build` is kept until then.
    void OnJoint(const std::string& path, const std::string& key, const MaterialSet& materials,
                 std::function<void(Kit::MeshBuilder&)> build) {
        Engine::GameObject& part = Kit::Child(Joint(path), "Accessory." + id);
        Kit::AttachOnDraw(
            part, "Accessory/" + id + "/" + key,
            [&materials, build = std::move(build), name = "Accessory." + id + "." + key] {
                Kit::MeshBuilder b(materials);
                build(b);
                return b.Build(name);
            },
            materials);
        part.SetActive(false);
        parts.push_back(&part);
    }
    // Every finger segment, with `build(b, finger, joint)`.
    void OnFingers(const std::string& key, const MaterialSet& materials,
                   const std::function<void(Kit::MeshBuilder&, const HandShape::FingerShape&, int)>& build) {
        for (const auto& finger : HandShape::Fingers) {
            std::string path = "Palm";
            for (int j = 0; j < 3; ++j) {
                path += '/';
                path += finger.name;
                path += std::to_string(j + 1);
                OnJoint(path, key + "." + finger.name + std::to_string(j + 1), materials,
                        [build, &finger, j](Kit::MeshBuilder& b) { build(b, finger, j); });
            }
        }
    }
};

std::string JointPath(const HandShape::FingerShape& finger, int joint) {
    std::string path = "Palm";
    for (int j = 1; j <= joint + 1; ++j) {
        path += '/';
        path += finger.name;
        path += std::to_string(j);
    }
    return path;
}

// An elliptical band round the wrist, centred at `z` on the palm joint: radii
// across (x) and through the hand (y), its tube `thickness` wide along the arm.
void WristBand(Kit::MeshBuilder& b, float z, float across, float through, float tube, float width,
               const Paint& paint) {
    b.Add(Prim::Torus(1.f, tube, 32, 10),
          Kit::Place({0, 0, z}, Vector3(90, 0, 0), {across, width / tube, through}), paint);
}

// A ring round a finger's base segment, at `along` of its length.
void FingerRing(Kit::MeshBuilder& b, const HandShape::FingerShape& finger, float along, float tube,
                const Paint& paint) {
    const float r = finger.radius + tube * 0.7f;
    b.Add(Prim::Torus(r, tube, 24, 8), Kit::Place({0, 0, finger.lengths[0] * along}, Vector3(90, 0, 0)),
          paint);
}

// Small pieces ------------------------------------------------------------------------

void Watch(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Inked(Charcoal, Charcoal, "Watch.Strap"), Lit(Chrome), Lit(White), Lit(Red),
                               Lit(Graphite)};
    at.OnJoint("Palm", "Watch", m, [](Kit::MeshBuilder& b) {
        const float z = 0.004f;
        WristBand(b, z, 0.0262f, 0.0205f, 0.16f, 0.011f, m.All()[0]);
        // The case and its dial on the back of the wrist, a crown on the thumb's side.
        b.Cylinder(0.0145f, 0.007f, {0, 0.0215f, z}, m.All()[1], {}, 24);
        b.Cylinder(0.0122f, 0.0012f, {0, 0.0252f, z}, m.All()[2], {}, 24);
        b.Box({0.0015f, 0.0008f, 0.009f}, {0.0f, 0.0262f, z + 0.0035f}, Lit(Graphite));
        b.Box({0.0065f, 0.0008f, 0.0015f}, {0.003f, 0.0263f, z}, Lit(Graphite));
        b.Sphere(Vector3(0.0016f), {0, 0.0265f, z}, Lit(Red), {}, 8, 6);
        b.Cylinder(0.0025f, 0.004f, {-0.0158f, 0.0205f, z}, m.All()[1], {0, 0, 90}, 10);
    });
}

void Ring(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Lit(Chrome), Glow(LensGlass)};
    const auto& finger = HandShape::Fingers[3];
    at.OnJoint(JointPath(finger, 0), "Ring", m, [&finger](Kit::MeshBuilder& b) {
        FingerRing(b, finger, 0.42f, 0.0019f, m.All()[0]);
        // A cut stone on top, where the back of the hand shows it.
        const float y = finger.radius + 0.0045f;
        b.Cylinder(0.0034f, 0.0022f, {0, y - 0.0015f, finger.lengths[0] * 0.42f}, m.All()[0], {}, 12);
        b.Sphere({0.0042f, 0.0032f, 0.0042f}, {0, y + 0.0004f, finger.lengths[0] * 0.42f}, Glow(LensGlass),
                 {}, 8, 4);
    });
}

void GoldRing(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Lit(Gold), Lit(GoldLight), Lit(Red)};
    const auto& finger = HandShape::Fingers[2];
    at.OnJoint(JointPath(finger, 0), "GoldRing", m, [&finger](Kit::MeshBuilder& b) {
        const float z = finger.lengths[0] * 0.45f;
        FingerRing(b, finger, 0.45f, 0.0026f, m.All()[0]);
        // A signet: a broad gold plate with a ruby in the middle.
        const float y = finger.radius + 0.004f;
        b.Rounded({0.014f, 0.004f, 0.012f}, 0.0016f, {0, y, z}, m.All()[1]);
        b.Sphere({0.0036f, 0.0022f, 0.0036f}, {0, y + 0.0022f, z}, Lit(Red), {}, 10, 6);
    });
}

void Bracelet(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Lit(Pink), Lit(Teal), Lit(Yellow), Lit(Purple), Lit(White)};
    at.OnJoint("Palm", "Bracelet", m, [](Kit::MeshBuilder& b) {
        // Round beads on a thin cord, just above the sleeve.
        const float z = -0.0035f, across = 0.0262f, through = 0.0218f;
        WristBand(b, z, across - 0.001f, through - 0.001f, 0.05f, 0.0016f, Lit(White));
        constexpr int beads = 18;
        for (int i = 0; i < beads; ++i) {
            const float a = 2.f * Engine::Math::Pi * static_cast<float>(i) / beads;
            const Vector3 p{std::cos(a) * across, std::sin(a) * through, z};
            b.Sphere(Vector3(0.0043f), p, m.All()[static_cast<std::size_t>(i % 4)], {}, 10, 6);
        }
    });
}

void NailPolish(Builder& at) {
    static const MaterialSet m{Engine::Render::Material::Lit(Color::Hex(0xFF2E7E), "Polish")};
    for (const auto& finger : HandShape::Fingers)
        at.OnJoint(JointPath(finger, 2), std::string("Polish.") + finger.name, m,
                   [&finger](Kit::MeshBuilder& b) { HandShape::AddNail(b, finger, m.All()[0], 1.12f); });
}

void Tattoo(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Lit(Navy), Lit(Red)};
    at.OnJoint("Palm", "Tattoo", m, [](Kit::MeshBuilder& b) {
        // A heart on the back of the hand: two lobes and a point towards the
        // wrist, in red inside a dark ink line, lying on the dome.
        const auto heart = [&](float grow, float y, const Paint& paint) {
            const float r = 0.0072f + grow;
            for (float side : {-1.f, 1.f})
                b.Cylinder(r, 0.0007f, {side * 0.0058f, y, 0.057f}, paint, {4.f, 0, side * -8.f}, 20);
            b.Box({0.0134f + 1.7f * grow, 0.0007f, 0.0134f + 1.7f * grow}, {0, y, 0.0505f}, paint,
                  {4.f, 45.f, 0});
        };
        heart(0.0014f, 0.0166f, m.All()[0]);
        heart(0.f, 0.0171f, m.All()[1]);
    });
}

// Whole hands ---------------------------------------------------------------------------

void Glove(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Inked(Color::Hex(0x7A3FC8), Color::Hex(0x3A1C66), "Glove.Knit"), Lit(White),
                               Lit(Color::Hex(0x4E2790)), Lit(Sleeve), Lit(SleeveStripe)};
    at.OnJoint("Palm", "Palm", m, [](Kit::MeshBuilder& b) {
        HandShape::AddPalm(b, m.All()[0], 0.0025f);
        HandShape::AddCuff(b, m.All()[3], m.All()[4]);
        // A ribbed white cuff at the wrist and three stitched lines on the back.
        WristBand(b, 0.006f, 0.0265f, 0.0215f, 0.2f, 0.012f, m.All()[1]);
        for (float x : {-0.014f, 0.f, 0.014f})
            b.Box({0.0018f, 0.0012f, 0.03f}, {x, 0.0185f, 0.058f}, Lit(Color::Hex(0x4E2790)), {-8, 0, 0});
    });
    at.OnFingers("Finger", m, [](Kit::MeshBuilder& b, const HandShape::FingerShape& f, int j) {
        HandShape::AddSegment(b, f, j, m.All()[0], 0.0022f);
    });
}

void CatPaw(Builder& at) {
    using namespace Palette;
    static const Color fur = Color::Hex(0xF2A04E), stripe = Color::Hex(0xC8702E), pad = Color::Hex(0xFF8FB2);
    static const MaterialSet m{Inked(fur, Color::Hex(0x9A5420), "Paw.Fur"),
                               Lit(stripe),
                               Lit(pad),
                               Lit(White),
                               Lit(Sleeve),
                               Lit(SleeveStripe)};
    at.OnJoint("Palm", "Palm", m, [](Kit::MeshBuilder& b) {
        HandShape::AddPalm(b, m.All()[0], 0.005f);
        HandShape::AddCuff(b, m.All()[4], m.All()[5]);
        // Tabby stripes across the back, the big pad under the palm.
        for (float z : {0.03f, 0.05f, 0.07f})
            b.Box({0.05f, 0.0015f, 0.006f}, {0, 0.0205f, z}, m.All()[1], {z < 0.05f ? -12.f : 6.f, 0, 0});
        b.Sphere({0.024f, 0.007f, 0.019f}, {0, -0.019f, 0.066f}, m.All()[2], {}, 16, 8);
    });
    at.OnFingers("Finger", m, [](Kit::MeshBuilder& b, const HandShape::FingerShape& f, int j) {
        // Ginger fur with white socks on the toes.
        HandShape::AddSegment(b, f, j, j == 2 ? m.All()[3] : m.All()[0], j == 2 ? 0.0055f : 0.0045f);
        if (j != 2)
            return;
        const float r = HandShape::SegmentRadius(f, 2);
        const float length = f.lengths[2];
        // A toe bean under the tip and a little claw beyond it.
        b.Sphere({r * 0.8f, r * 0.45f, r * 0.85f}, {0, -r - 0.004f, length * 0.5f}, m.All()[2], {}, 12, 6);
        b.Add(Prim::Cone(r * 0.35f, r * 1.2f, 8),
              Kit::Place({0, r * 0.4f, length + r + 0.004f}, Vector3(90, 0, 0)), m.All()[3]);
    });
}

void RobotHand(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Inked(Steel, Graphite, "Robot.Plate"),
                               Lit(Chrome),
                               Lit(Graphite),
                               Glow(ScreenSky),
                               Lit(Sleeve),
                               Lit(SleeveStripe)};
    at.OnJoint("Palm", "Palm", m, [](Kit::MeshBuilder& b) {
        HandShape::AddCuff(b, m.All()[4], m.All()[5]);
        // A plated palm on a jointed wrist, with a glowing core on the back.
        b.Rounded({0.084f, 0.03f, 0.078f}, 0.008f, {0, 0, 0.06f}, m.All()[0]);
        b.Cylinder(0.021f, 0.03f, {0, 0, 0.008f}, m.All()[2], {90, 0, 0}, 16);
        b.Cylinder(0.012f, 0.004f, {0, 0.016f, 0.06f}, m.All()[1], {}, 20);
        b.Cylinder(0.008f, 0.0042f, {0, 0.0172f, 0.06f}, Glow(ScreenSky), {}, 20);
        for (float x : {-0.03f, 0.03f})
            b.Sphere(Vector3(0.0025f), {x, 0.0155f, 0.03f}, m.All()[1], {}, 8, 6);
    });
    at.OnFingers("Finger", m, [](Kit::MeshBuilder& b, const HandShape::FingerShape& f, int j) {
        const float r = HandShape::SegmentRadius(f, j) * 1.1f;
        const float length = f.lengths[static_cast<std::size_t>(j)];
        b.Sphere(Vector3(r * 0.95f), {0, 0, 0}, m.All()[2], {}, 12, 8);
        b.Rounded({r * 1.8f, r * 1.7f, length - r * 0.6f}, r * 0.35f, {0, 0, length * 0.5f + r * 0.1f},
                  j == 1 ? m.All()[1] : m.All()[0]);
    });
}

void SkeletonHand(Builder& at) {
    using namespace Palette;
    static const Color bone = Color::Hex(0xF7F5EE);
    static const MaterialSet m{Inked(bone, Color::Hex(0x3C3A44), "Skeleton.Bone"), Lit(Sleeve),
                               Lit(SleeveStripe)};
    at.OnJoint("Palm", "Palm", m, [](Kit::MeshBuilder& b) {
        HandShape::AddCuff(b, m.All()[1], m.All()[2]);
        // Wrist bones in a cluster, then a long bone out to every finger's base.
        for (const Vector3 p :
             {Vector3{-0.012f, 0, 0.012f}, Vector3{0.003f, 0.001f, 0.01f}, Vector3{0.016f, 0, 0.014f},
              Vector3{-0.006f, 0, 0.024f}, Vector3{0.01f, 0, 0.026f}})
            b.Sphere({0.0085f, 0.007f, 0.0075f}, p, m.All()[0], {}, 10, 8);
        b.Sphere({0.011f, 0.008f, 0.012f}, {0, -0.002f, -0.004f}, m.All()[0], {}, 12, 8);
        for (const auto& finger : HandShape::Fingers) {
            const Vector3 from{finger.base.x * 0.45f, finger.base.y * 0.5f, 0.024f};
            const Vector3 to = finger.base;
            const Vector3 mid = (from + to) * 0.5f;
            const float length = glm::length(to - from);
            b.Add(Prim::Capsule(0.0042f, length, 10, 3),
                  Kit::Place(mid, Engine::Math::LookRotation(glm::normalize(to - from)) *
                                      Engine::Math::Euler(90, 0, 0)),
                  m.All()[0]);
        }
    });
    at.OnFingers("Finger", m, [](Kit::MeshBuilder& b, const HandShape::FingerShape& f, int j) {
        const float r = HandShape::SegmentRadius(f, j);
        const float length = f.lengths[static_cast<std::size_t>(j)];
        b.Add(Prim::Capsule(r * 0.36f, length, 10, 3), Kit::Place({0, 0, length * 0.5f}, Vector3(90, 0, 0)),
              m.All()[0]);
        b.Sphere({r * 0.7f, r * 0.6f, r * 0.55f}, {0, 0, 0.f}, m.All()[0], {}, 10, 6);
        if (j == 2)
            b.Sphere({r * 0.55f, r * 0.45f, r * 0.5f}, {0, 0, length}, m.All()[0], {}, 10, 6);
    });
}

void BoxingGlove(Builder& at) {
    using namespace Palette;
    static const MaterialSet m{Inked(Red, RedDark, "Boxing.Leather"), Lit(White), Lit(RedDark), Lit(Sleeve),
                               Lit(SleeveStripe)};
    at.OnJoint("Palm", "Palm", m, [](Kit::MeshBuilder& b) {
        HandShape::AddCuff(b, m.All()[3], m.All()[4]);
        // A big padded mitt over palm and fingers, a white laced cuff at the wrist.
        b.Sphere({0.05f, 0.038f, 0.066f}, {0.004f, 0.002f, 0.085f}, m.All()[0], {}, 24, 14);
        b.Sphere({0.048f, 0.034f, 0.04f}, {0.004f, 0.004f, 0.11f}, m.All()[0], {-10, 0, 0}, 20, 12);
        b.Cylinder(0.034f, 0.034f, {0, 0, 0.012f}, m.All()[1], {90, 0, 0}, 24);
        b.Box({0.004f, 0.002f, 0.028f}, {0, 0.0345f, 0.012f}, Lit(RedDark));
        for (float z : {0.004f, 0.012f, 0.02f})
            b.Box({0.012f, 0.0016f, 0.0018f}, {0, 0.0348f, z}, Lit(RedDark));
    });
    const auto& thumb = HandShape::Fingers[0];
    at.OnJoint(JointPath(thumb, 0), "Thumb", m, [](Kit::MeshBuilder& b) {
        b.Add(Prim::Capsule(0.019f, 0.07f, 16, 4), Kit::Place({0, 0, 0.026f}, Vector3(90, 0, 0)), m.All()[0]);
    });
}

struct Entry {
    std::string_view id;
    void (*build)(Builder&);
    bool coversHand;
    AccessoryShot shot;
};

// The ids and order of the built-in catalogue.
const std::vector<Entry>& Table() {
    // Pictures: small pieces close up on where they sit, whole hands in full.
    static const std::vector<Entry> table = {
        {"empty", nullptr, false, {{0.f, 0.f, 0.06f}, 0.27f, HandPose::Open}},
        {"watch", &Watch, false, {{0.f, 0.01f, 0.03f}, 0.15f, HandPose::Relaxed}},
        {"ring", &Ring, false, {{0.012f, 0.008f, 0.12f}, 0.14f, HandPose::Open}},
        {"bracelet", &Bracelet, false, {{0.f, 0.005f, 0.03f}, 0.15f, HandPose::Relaxed}},
        {"glove", &Glove, true, {{0.f, 0.f, 0.07f}, 0.27f, HandPose::Open}},
        {"nail_polish", &NailPolish, false, {{-0.005f, 0.005f, 0.15f}, 0.15f, HandPose::Open}},
        {"tattoo", &Tattoo, false, {{0.f, 0.012f, 0.06f}, 0.15f, HandPose::Relaxed}},
        {"cat_paw", &CatPaw, true, {{0.f, 0.f, 0.07f}, 0.27f, HandPose::Open, true}},
        {"robot_hand", &RobotHand, true, {{0.f, 0.f, 0.07f}, 0.27f, HandPose::Open}},
        {"gold_ring", &GoldRing, false, {{-0.006f, 0.008f, 0.12f}, 0.14f, HandPose::Open}},
        {"boxing_glove", &BoxingGlove, true, {{0.f, 0.f, 0.07f}, 0.25f, HandPose::Fist}},
        {"skeleton_hand", &SkeletonHand, true, {{0.f, 0.f, 0.07f}, 0.27f, HandPose::Open}},
    };
    return table;
}

const Entry* Find(std::string_view id) {
    for (const Entry& e : Table())
        if (e.id == id)
            return &e;
    return nullptr;
}

} // namespace

std::vector<std::string_view> AccessoryIds() {
    std::vector<std::string_view> ids;
    for (const Entry& e : Table())
        ids.push_back(e.id);
    return ids;
}

bool HasAccessoryModel(std::string_view id) {
    return Find(id) != nullptr;
}

AccessoryModel BuildAccessory(std::string_view id, Engine::Transform& handRoot, Engine::Transform& parent) {
    AccessoryModel model;
    model.root = &Kit::Child(parent, std::string(id));
    const Entry* entry = Find(id);
    if (!entry) {
        Engine::Log::Error("Accessory \"" + std::string(id) +
                           "\" has no model; it shows nothing on the hand");
        return model;
    }
    model.coversHand = entry->coversHand;
    if (entry->build) {
        Builder builder{handRoot, model.parts, std::string(id)};
        entry->build(builder);
    }
    return model;
}

AccessoryShot AccessoryShotFor(std::string_view id) {
    const Entry* entry = Find(id);
    return entry ? entry->shot : AccessoryShot{};
}

} // namespace Content::Models
