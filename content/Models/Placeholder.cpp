// TEMPORARY on the slice branch: boxes standing in for the real models.
#include "Models/Models.h"

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Render/Primitives.h>

namespace Content::Models {
using namespace Engine;

// Every value except None passes, numbers outside the enum's named kinds included, because
// BuildItem below turns any type it is given into a box.
bool HasItemModel(Game::Level::ItemType type) { return type != Game::Level::ItemType::None; }

// The type is looked at twice only: WallClock switches to the thin, wall-mounted box and
// PermissionForm sets `gripOnly`. Every other value gets the same standing box of 0.3 x 0.35 x
// 0.25 m.
ItemModel BuildItem(Game::Level::ItemType type, Transform& parent) {
    ItemModel m;
    GameObject& root = GameObject::Create("Model", &parent);
    m.root = &root;
    const bool wall = type == Game::Level::ItemType::WallClock;
    m.wallMounted = wall;
    m.gripOnly = type == Game::Level::ItemType::PermissionForm;
    m.size = wall ? Vector3(0.35f, 0.35f, 0.06f) : Vector3(0.3f, 0.35f, 0.25f);
    // A standing box is lifted by half its height, 0.35 / 2 = 0.175 m, so that its bottom lies at
    // the root's y = 0. The clock moves 0.03 m along +Z instead, half its 0.06 m depth, which puts
    // its back on the wall.
    m.center = wall ? Vector3(0, 0, 0.03f) : Vector3(0, m.size.y / 2, 0);
    GameObject& body = GameObject::Create("Body", &root.GetTransform());
    body.GetTransform().SetLocalPosition(m.center);
    m.renderers.push_back(&body.AddComponent<Render::MeshRenderer>(Render::Primitives::Box(m.size),
                                                                   Render::Material::Lit(Color::Hex(0xFF8C42))));
    return m;
}

std::vector<std::string_view> PropKinds() { return {}; }
// Names are compared exactly, in lower case with underscores. A name outside the chain keeps the
// starting size of 1.2 x 0.72 x 0.6 m and raises no error.
PropModel BuildProp(std::string_view kind, Transform& parent) {
    PropModel p;
    GameObject& root = GameObject::Create(std::string(kind), &parent);
    p.root = &root;
    Vector3 size{1.2f, 0.72f, 0.6f};
    if (kind == "bookshelf")
        size = {0.4f, 1.8f, 1.6f};
    else if (kind == "teacher_desk")
        size = {1.6f, 0.76f, 0.8f};
    else if (kind == "student_chair")
        size = {0.45f, 0.9f, 0.45f};
    else if (kind == "blackboard" || kind == "window" || kind == "door" || kind == "poster")
        size = {1.5f, 1.5f, 0.05f};
    else if (kind == "plant" || kind == "waste_bin")
        size = {0.4f, 0.8f, 0.4f};
    p.size = size;
    // Half the height again, so each box stands on the floor: a bookshelf 1.8 m tall has its
    // centre at 0.9 m.
    p.center = {0, size.y / 2, 0};
    GameObject& body = GameObject::Create("Body", &root.GetTransform());
    body.GetTransform().SetLocalPosition(p.center);
    body.AddComponent<Render::MeshRenderer>(Render::Primitives::Box(size), Render::Material::Lit(Color::Hex(0x8D6E63)));
    return p;
}

HandModel BuildHand(Transform& parent, bool visible) {
    HandModel h;
    GameObject& root = GameObject::Create("HandModel", &parent);
    h.root = &root;
    GameObject& palm = GameObject::Create("Palm", &root.GetTransform());
    if (visible)
        h.renderers.push_back(&palm.AddComponent<Render::MeshRenderer>(Render::Primitives::Box({0.1f, 0.03f, 0.1f}),
                                                                       Render::Material::Lit(Color::Hex(0xF4C7A1))));
    const char* fingers[] = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
    for (int f = 0; f < 5; ++f) {
        Transform* prev = &palm.GetTransform();
        std::string path = "Palm";
        for (int j = 1; j <= 3; ++j) {
            const std::string name = std::string(fingers[f]) + std::to_string(j);
            GameObject& joint = GameObject::Create(name, prev);
            // The five base joints sit 2 cm apart across the palm, from x = -0.04 for the thumb to
            // 0.04 for the pinky, and each further joint lies 2.5 cm beyond its parent.
            joint.GetTransform().SetLocalPosition(j == 1 ? Vector3(-0.04f + 0.02f * f, 0, 0.05f) : Vector3(0, 0, 0.025f));
            // The path grows along with the chain, so `joints` and `jointPaths` stay in step: the
            // second ring joint is stored as "Palm/Ring1/Ring2".
            path += "/" + name;
            h.joints.push_back(&joint.GetTransform());
            h.jointPaths.push_back(path);
            prev = &joint.GetTransform();
        }
    }
    return h;
}

std::vector<Quaternion> HandPoseRotations(HandPose pose) {
    // One angle bends every joint alike: 40 degrees for Grip, 5 degrees backwards for Open, and 10
    // for each remaining pose.
    const float bend = pose == HandPose::Grip ? 40.f : pose == HandPose::Open ? -5.f : 10.f;
    return std::vector<Quaternion>(15, Math::Euler(bend, 0, 0));
}

std::shared_ptr<const AnimatorController> HandController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("idle").AddTrigger("success").AddTrigger("point").AddInteger("success_index");
    auto clip = [](const char* n) {
        auto k = std::make_shared<AnimationClip>(n);
        k->AddRotationKey("Palm", 0.f, Math::Identity());
        k->SetLength(1.f);
        return k;
    };
    c->AddState("idle", clip("idle")).AddState("success_0", clip("s0")).AddState("success_1", clip("s1")).AddState("point", clip("p"));
    c->AddAnyStateTransition("idle").When("idle");
    c->AddAnyStateTransition("point").When("point");
    // Both conditions must hold, so `success_index` has to be set by the time the "success"
    // trigger is handled.
    c->AddAnyStateTransition("success_0").When("success").WhenInt("success_index", ConditionMode::Equals, 0);
    c->AddAnyStateTransition("success_1").When("success").WhenInt("success_index", ConditionMode::Equals, 1);
    return c;
}

BagModel BuildBag(Transform& parent) {
    BagModel b;
    GameObject& root = GameObject::Create("BagModel", &parent);
    b.root = &root;
    root.AddComponent<Render::MeshRenderer>(Render::Primitives::Box({0.4f, 0.35f, 0.3f}), Render::Material::Lit(Color::Hex(0x6A4C93)));
    return b;
}

} // namespace Content::Models
