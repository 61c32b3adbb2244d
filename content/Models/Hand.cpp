// The hand: its proportions, the poses, and BuildHand, which makes the joint
// tree (with or without meshes) and stands it in the relaxed pose.
//
// Each joint object carries the mesh of its own segment (a capsule from the
// joint towards +Z), so a hand without meshes has exactly the same objects.

#include "HandGeometry.h"
#include "HandShape.h"
#include "Kit.h"
#include "Palette.h"
#include "Shapes.h"

#include <string>

namespace Content::Models {

namespace HandShape {

using Engine::Quaternion;
using Engine::Vector3;
namespace Math = Engine::Math;

const std::array<FingerShape, 5> Fingers{
    FingerShape{"Thumb", {-0.031f, -0.008f, 0.036f}, {0.032f, 0.03f, 0.026f}, 0.013f},
    FingerShape{"Index", {-0.0285f, 0.002f, 0.096f}, {0.047f, 0.031f, 0.026f}, 0.0104f},
    FingerShape{"Middle", {-0.0095f, 0.002f, 0.099f}, {0.051f, 0.034f, 0.027f}, 0.0107f},
    FingerShape{"Ring", {0.0095f, 0.002f, 0.096f}, {0.048f, 0.032f, 0.026f}, 0.0102f},
    FingerShape{"Pinky", {0.028f, 0.001f, 0.089f}, {0.038f, 0.026f, 0.022f}, 0.0092f},
};

namespace {

// The thumb's rest frame: pointing forward and out past the index, its nail side
// turned outwards, so that its curl (about its own X) bends it across the palm.
Quaternion ThumbRest() {
    return Math::LookRotation(Math::Normalized({-0.52f, -0.06f, 0.85f}),
                              Math::Normalized({-0.75f, 0.66f, 0.f}));
}

FingerPose F(float spread, float c0, float c1, float c2) {
    return FingerPose{spread, {c0, c1, c2}};
}

} // namespace

PoseSpec Spec(HandPose pose) {
    PoseSpec s;
    switch (pose) {
    case HandPose::Relaxed:
        s.fingers = {F(0, 6, 10, 6), F(-6, 6, 10, 8), F(-1, 8, 12, 9), F(4, 10, 14, 10), F(9, 13, 16, 11)};
        break;
    case HandPose::Open:
        s.fingers = {F(-18, 0, -4, -4), F(-10, 0, 2, 2), F(-2, 0, 2, 2), F(6, 0, 2, 2), F(14, 0, 2, 2)};
        break;
    case HandPose::Grip:
        // Closed around something about 6 cm thick, the thumb opposite the fingers.
        s.fingers = {F(22, 18, 22, 18), F(-3, 42, 48, 32), F(0, 46, 52, 34), F(3, 50, 54, 36),
                     F(6, 54, 56, 36)};
        break;
    case HandPose::Point:
        s.fingers = {F(26, 22, 42, 30), F(-3, 0, 3, 3), F(0, 82, 96, 62), F(3, 86, 96, 60), F(6, 88, 92, 58)};
        break;
    case HandPose::Fist:
        s.fingers = {F(30, 22, 46, 34), F(-2, 86, 100, 64), F(0, 88, 100, 64), F(2, 90, 100, 62),
                     F(4, 92, 96, 60)};
        break;
    case HandPose::ThumbsUp:
        // A fist turned on its side so the straight thumb points up.
        s.palm = Math::Euler(0, 0, -90);
        s.fingers = {F(-28, -6, -8, -6), F(-2, 86, 100, 64), F(0, 88, 100, 64), F(2, 90, 100, 62),
                     F(4, 92, 96, 60)};
        break;
    }
    return s;
}

std::vector<Quaternion> Rotations(const PoseSpec& spec) {
    std::vector<Quaternion> out;
    out.reserve(HandJointCount);
    out.push_back(spec.palm);
    for (std::size_t f = 0; f < Fingers.size(); ++f) {
        const FingerPose& p = spec.fingers[f];
        const Quaternion rest = f == 0 ? ThumbRest() : Math::Identity();
        out.push_back(glm::normalize(rest * Math::AngleAxis(p.spread, Math::Up) *
                                     Math::AngleAxis(p.curl[0], Math::Right)));
        out.push_back(Math::AngleAxis(p.curl[1], Math::Right));
        out.push_back(Math::AngleAxis(p.curl[2], Math::Right));
    }
    return out;
}

void AddPalm(Kit::MeshBuilder& b, const Kit::Paint& paint, float inflate) {
    namespace Prim = Engine::Render::Primitives;
    const float g = inflate;
    // A soft, rounded palm: a dome, the knuckle row the fingers grow from, the
    // ball of the thumb, and a wrist that tapers away.
    b.Sphere({0.045f + g, 0.0165f + g, 0.055f + g}, {0, 0, 0.05f}, paint, {}, 20, 12);
    b.Rounded({0.078f + 2.f * g, 0.028f + 2.f * g, 0.07f + 2.f * g}, 0.013f + g, {0, -0.001f, 0.062f}, paint);
    b.Add(Prim::Capsule(0.014f + g, 0.082f + 2.f * g, 14, 4),
          Kit::Place({0, 0.001f, 0.093f}, Vector3(0, 0, 90), {1.f, 1.f, 0.95f}), paint);
    b.Sphere({0.02f + g, 0.015f + g, 0.03f + g}, {-0.024f, -0.008f, 0.04f}, paint, {0, -25, 0}, 14, 10);
    b.Add(
        Prim::Capsule(0.5f, 2.f, 14, 4),
        Kit::Place({0, -0.002f, 0.002f}, Vector3(90, 0, 0), {0.046f + 2.f * g, 0.036f + 2.f * g, 0.028f + g}),
        paint);
}

void AddCuff(Kit::MeshBuilder& b, const Kit::Paint& sleeve, const Kit::Paint& stripe) {
    namespace Prim = Engine::Render::Primitives;
    // A burglar's striped sleeve cuff round the wrist.
    const std::array<Engine::Vector2, 8> cuff{Engine::Vector2{0.f, -0.048f},
                                              {0.028f, -0.048f},
                                              {0.031f, -0.044f},
                                              {0.032f, -0.02f},
                                              {0.03f, -0.012f},
                                              {0.024f, -0.01f},
                                              {0.02f, -0.016f},
                                              {0.f, -0.016f}};
    b.Add(Shapes::Lathe(cuff, 20, 35.f), Kit::Place({0, -0.001f, 0}, Vector3(90, 0, 0), {1.f, 1.f, 0.78f}),
          sleeve);
    for (float z : {-0.038f, -0.024f})
        b.Add(Prim::Cylinder(0.0325f, 0.008f, 20),
              Kit::Place({0, -0.001f, z}, Vector3(90, 0, 0), {1.f, 1.f, 0.78f}), stripe);
}

float SegmentRadius(const FingerShape& finger, int joint) {
    return finger.radius * (joint == 2 ? 0.94f : 1.f);
}

void AddSegment(Kit::MeshBuilder& b, const FingerShape& finger, int joint, const Kit::Paint& paint,
                float inflate) {
    namespace Prim = Engine::Render::Primitives;
    const float length = finger.lengths[static_cast<std::size_t>(joint)];
    const float radius = SegmentRadius(finger, joint) + inflate;
    // A capsule whose round ends sit on this joint and the next, so segments join smoothly.
    b.Add(Prim::Capsule(radius, length + 2.f * radius, 14, 3),
          Kit::Place({0, 0, length * 0.5f}, Vector3(90, 0, 0)), paint);
}

void AddNail(Kit::MeshBuilder& b, const FingerShape& finger, const Kit::Paint& paint, float grow) {
    const float radius = SegmentRadius(finger, 2);
    const float length = finger.lengths[2];
    b.Sphere({radius * 0.72f * grow, radius * 0.28f * grow, radius * 0.85f * grow},
             {0, radius * 0.78f + radius * 0.28f * (grow - 1.f), length * 0.62f}, paint, {-6, 0, 0}, 12, 6);
}

} // namespace HandShape

std::vector<std::string> HandJointPaths() {
    std::vector<std::string> paths{"Palm"};
    for (const auto& finger : HandShape::Fingers) {
        std::string path = "Palm";
        for (int j = 1; j <= 3; ++j) {
            // Appended piece by piece: GCC 12 warns falsely about "/" + string at -O3.
            path += '/';
            path += finger.name;
            path += std::to_string(j);
            paths.push_back(path);
        }
    }
    return paths;
}

std::string_view HandPoseName(HandPose pose) {
    switch (pose) {
    case HandPose::Relaxed:
        return "Relaxed";
    case HandPose::Grip:
        return "Grip";
    case HandPose::Point:
        return "Point";
    case HandPose::Open:
        return "Open";
    case HandPose::ThumbsUp:
        return "ThumbsUp";
    case HandPose::Fist:
        return "Fist";
    }
    return "Unknown";
}

std::vector<Engine::Quaternion> HandPoseRotations(HandPose pose) {
    return HandShape::Rotations(HandShape::Spec(pose));
}

HandModel BuildHand(Engine::Transform& parent, bool visible) {
    using namespace Palette;
    using Engine::Vector3;
    namespace Prim = Engine::Render::Primitives;
    // The skin carries a thin warm ink line, so fingers stay apart at phone size.
    static const Kit::MaterialPtr skin = [] {
        auto m = Engine::Render::Material::Outlined(Skin, SkinLine, 3.f, "Hand.Skin");
        return m;
    }();
    static const Kit::MaterialSet materials{skin, Lit(Nail), Lit(Sleeve), Lit(SleeveStripe)};

    HandModel hand;
    hand.root = &Kit::Child(parent, visible ? "Hand" : "HandRig");
    Engine::GameObject& palm = Kit::Child(hand.root->GetTransform(), "Palm");
    hand.joints.push_back(&palm.GetTransform());
    if (visible) {
        auto& r = Kit::Attach(palm,
                              Kit::Cached("Hand/Palm",
                                          [] {
                                              Kit::MeshBuilder b(materials);
                                              HandShape::AddPalm(b, skin);
                                              HandShape::AddCuff(b, Lit(Sleeve), Lit(SleeveStripe));
                                              return b.Build("Hand.Palm");
                                          }),
                              materials);
        hand.renderers.push_back(&r);
    }
    for (const auto& finger : HandShape::Fingers) {
        Engine::Transform* at = &palm.GetTransform();
        Vector3 offset = finger.base;
        for (int j = 0; j < 3; ++j) {
            const std::string name = std::string(finger.name) + std::to_string(j + 1);
            Engine::GameObject& joint = Kit::Child(*at, name, offset);
            hand.joints.push_back(&joint.GetTransform());
            if (visible) {
                const bool tip = j == 2;
                auto mesh = Kit::Cached("Hand/" + name, [&] {
                    Kit::MeshBuilder b(materials);
                    HandShape::AddSegment(b, finger, j, skin);
                    if (tip)
                        HandShape::AddNail(b, finger, Lit(Nail));
                    return b.Build("Hand." + name);
                });
                hand.renderers.push_back(&Kit::Attach(joint, mesh, materials));
            }
            at = &joint.GetTransform();
            offset = {0, 0, finger.lengths[static_cast<std::size_t>(j)]};
        }
    }
    if (visible) {
        Engine::GameObject& geometry = Kit::Child(hand.root->GetTransform(), "HandGeo");
        geometry.AddComponent<HandGeometry>().SetRenderers(hand.renderers);
        hand.geometry = &geometry;
    }
    hand.jointPaths = HandJointPaths();
    const auto relaxed = HandPoseRotations(HandPose::Relaxed);
    for (std::size_t i = 0; i < hand.joints.size(); ++i)
        hand.joints[i]->SetLocalRotation(relaxed[i]);
    return hand;
}

} // namespace Content::Models
