/*
 * Builds the end-of-level stage and hands its pieces to EndGame. The hand, bag, item copies and
 * camera that the clips move hang below one animator object, and the names and paths gathered in a
 * ThrowRig are how the generated clips find them. Loot that lands is separate: ThrowTemplates
 * supplies factories that call BuildThrowCopy for copies with a collider and a body. The
 * animator's controller is generated after the rig's lists are filled.
 */
#include "Showcase/Showcase.h"

#include "Animation/ThrowAnimation.h"
#include "Models/Kit.h"
#include "Models/Models.h"
#include "Models/Palette.h"
#include "Scenes/VisibleHand.h"
#include "Steals/ScriptedSteals.h"
#include "foundation/EnumNames.h"
#include "gameplay/AnimatedItem.h"
#include "gameplay/HandRig.h"
#include "gameplay/StealItem.h"
#include "gameplay/StealItemRemainingPart.h"
#include "gameplay/ThrowAnimsHandler.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/Rigidbody.h>

namespace Content::Showcase {

using Engine::GameObject;
using Engine::Vector3;
using Game::Level::ItemType;
namespace Components = Game::Components;
namespace Kit = Content::Models::Kit;

namespace {

// The thinnest a copy's collider gets, metres: paper-thin items would sink into the floor.
constexpr float MinColliderSize = 0.03f;

// Drawn geometry and colliders are set up separately here, so a change of shape in the mesh has to
// be repeated in the boxes below it.
void BuildStage(Engine::Transform& root) {
    using namespace Content::Models::Palette;
    // Static, so the mesh lambda can use it without a capture and still finds it if it runs after
    // this function has returned.
    static const Kit::MaterialSet materials{Lit(Color::Hex(0x3A2D6B)), Lit(Color::Hex(0xFFC94D)),
                                            Lit(Color::Hex(0x5B46A8)), Lit(Color::Hex(0x2A2050))};
    GameObject& floor = Kit::Child(root, "Floor");
    Kit::AttachOnDraw(
        floor, "Showcase/Stage",
        [] {
            Kit::MeshBuilder b(materials);
            b.Box({12.f, 0.2f, 12.f}, {0.f, -0.1f, 0.f}, Lit(Color::Hex(0x2A2050)));
            // A round platform with a bright rim, where the loot lands.
            b.Cylinder(2.1f, 0.04f, {-0.2f, -0.02f, 0.25f}, Lit(Color::Hex(0xFFC94D)), {}, 48);
            // The inner disc is 0.15 smaller in radius, which leaves the rim showing. Its top lies
            // at -0.019 + 0.021 = 0.002, just above the rim's top at 0, so the two faces do not
            // flicker against each other.
            b.Cylinder(1.95f, 0.042f, {-0.2f, -0.019f, 0.25f}, Lit(Color::Hex(0x5B46A8)), {}, 48);
            // A backdrop, a deep curtain with pleats.
            for (int i = 0; i < 14; ++i)
                b.Box({0.5f, 4.f, 0.12f},
                      {-3.25f + 0.5f * static_cast<float>(i), 2.f, -1.6f - 0.06f * static_cast<float>(i % 2)},
                      Lit(Color::Hex(i % 2 ? 0x3A2D6B : 0x2A2050)));
            return b.Build("Showcase.Stage");
        },
        materials);
    // The floor is solid; its collider is thick so nothing falls through it.
    auto& collider = floor.AddComponent<Engine::BoxCollider>();
    collider.SetSize({12.f, 1.f, 12.f});
    // Half of the height of 1 lies below the centre at -0.5, so the solid top is at 0, level with
    // the drawn floor.
    collider.SetCenter({0.f, -0.5f, 0.f});
    collider.SetFriction(0.7f);
    // The curtain stops what is thrown too far back.
    auto& back = Kit::Child(root, "Backdrop").AddComponent<Engine::BoxCollider>();
    back.SetSize({12.f, 4.f, 0.5f});
    // The front face lies at -1.85 + 0.25 = -1.6, level with the front of the set-back pleats
    // (-1.66 + 0.06). The box is 12 wide although the pleats span 7, so wide throws are stopped as
    // well.
    back.SetCenter({0.f, 2.f, -1.85f});
}

} // namespace

// Builds the model, gives its object one box collider and a body, describes the result in
// SetUpData and leaves the choice of component to AddStealItem. Kinds with a scripted steal
// therefore get the animated component here too.
Components::StealItem& BuildThrowCopy(ItemType type, Engine::Transform* parent) {
    GameObject& go = GameObject::Create("Thrown_" + Helpers::Utils::EnumToString(type), parent);
    Content::Models::ItemModel model = Content::Models::BuildItem(type, go.GetTransform());

    auto& solid = go.AddComponent<Engine::BoxCollider>();
    // The larger value is taken per axis: a size of 0.3 by 0.002 by 0.2 becomes 0.3 by 0.03 by
    // 0.2, so just the thin side grows.
    solid.SetSize(glm::max(model.size, Vector3(MinColliderSize)));
    solid.SetCenter(model.center);
    solid.SetFriction(0.8f);
    solid.SetBounciness(0.15f);
    auto& body = go.AddComponent<Engine::Rigidbody>();
    // Kinematic, so gravity leaves the copy alone until the body is made dynamic.
    body.SetKinematic(true);
    // Enough drag that the loot settles in a heap rather than sliding off the stage.
    body.SetAngularDrag(0.6f);
    body.SetDrag(0.3f);

    std::vector<Components::StealItemRemainingPart*> parts;
    for (std::size_t i = 0; i < model.remainingParts.size(); ++i) {
        auto& part = model.remainingParts[i]->AddComponent<Components::StealItemRemainingPart>();
        // The flag list may be shorter than the part list. The bounds test comes first, and a part
        // without a flag counts as not leaving.
        part.SetUp(i < model.remainingPartLeavesOnRipOff.size() && model.remainingPartLeavesOnRipOff[i]);
        parts.push_back(&part);
    }
    Components::StealItem::SetUpData data;
    data.type = type;
    data.gripOnly = model.gripOnly;
    data.model = model.root ? &model.root->GetTransform() : nullptr;
    data.renderers = model.renderers;
    data.outlineMaterials = model.materials;
    data.remainingParts = parts;
    data.pointingOffset = model.center;
    // Kinds held in a fixed grip carry their own posed hand rig, placed where the model says the
    // hand belongs.
    if (model.gripOnly) {
        GameObject& grip = GameObject::Create("GripHand", &go.GetTransform());
        grip.GetTransform().SetLocalPositionAndRotation(model.grip.position, model.grip.rotation);
        auto& rig = grip.AddComponent<Components::HandRig>();
        const Content::Models::HandModel hand = Content::Models::BuildHand(grip.GetTransform(), false);
        const auto pose = Content::Models::HandPoseRotations(Content::Models::HandPose::Grip);
        for (std::size_t i = 0; i < hand.joints.size(); ++i) {
            // Joints beyond the end of the pose keep the rotation they were built with, but they
            // are still added to the rig so that its indices match the model's.
            if (i < pose.size())
                hand.joints[i]->SetLocalRotation(pose[i]);
            rig.RigTransforms.emplace_back(hand.joints[i]);
        }
        data.gripHandRig = &rig;
    }
    return Content::Steals::AddStealItem(go, model, data);
}

// Asks for each kind's model once up front, so that the grip flag is known before any copy is
// made. The copies themselves are built when a template's factory is called.
std::vector<Components::ThrowTemplate> ThrowTemplates() {
    std::vector<Components::ThrowTemplate> templates;
    for (ItemType type : Content::Models::ItemKindsWithModels()) {
        // Grip-only or not, measured once on a throw-away build.
        GameObject& probe = GameObject::Create("probe");
        const bool gripOnly = Content::Models::BuildItem(type, probe.GetTransform()).gripOnly;
        // Destroyed at once, so that probes do not pile up in the scene while the loop runs.
        Engine::World::Current()->DestroyImmediate(probe);
        // The kind is captured by value because the loop variable is gone by the time the factory
        // runs.
        templates.push_back({type, gripOnly, [type](Engine::Transform* parent) -> Components::StealItem& {
                                 return BuildThrowCopy(type, parent);
                             }});
    }
    return templates;
}

// Works in a fixed order: stage, animated rig, controller, visible hand, then EndGame, which
// receives pointers to what was built before it.
Components::EndGame& BuildShowcase(Engine::Camera& grainCamera) {
    // The same values place the objects and feed the generated clips, so the two agree on where
    // the hand, bag and camera are.
    const Content::Animation::ThrowStage stage;
    GameObject& root = GameObject::Create("EndGame");
    root.GetTransform().SetPosition(StageOrigin);
    BuildStage(root.GetTransform());

    GameObject& handlerObject = GameObject::Create("ThrowAnimations", &root.GetTransform());
    auto& animator = handlerObject.AddComponent<Engine::Animator>();
    auto& handler = handlerObject.AddComponent<Components::ThrowAnimsHandler>();

    Content::Animation::ThrowRig rig;
    // Named from the rig, as the bag and the camera are, because clips address objects by name; a
    // literal here could drift away from the paths.
    GameObject& animatedHandObject = GameObject::Create(rig.hand, &handlerObject.GetTransform());
    animatedHandObject.GetTransform().SetLocalPosition(stage.handRest);
    auto& animatedRig = animatedHandObject.AddComponent<Components::HandRig>();
    const Content::Models::HandModel animatedHand =
        Content::Models::BuildHand(animatedHandObject.GetTransform(), false);
    for (std::size_t i = 0; i < animatedHand.joints.size(); ++i) {
        animatedRig.RigTransforms.emplace_back(animatedHand.joints[i]);
        // The path starts below the handler object, which carries the animator: hand object, model
        // root, then joint. Renaming or reparenting one of these cuts the joint off from its keys.
        rig.handJoints.push_back(rig.hand + "/" + animatedHand.root->Name() + "/" +
                                 animatedHand.jointPaths[i]);
    }

    GameObject& bag = GameObject::Create(rig.bag, &handlerObject.GetTransform());
    bag.GetTransform().SetLocalPosition(stage.bag);
    Content::Models::BuildBag(bag.GetTransform());

    // Visible copies that the hand takes out of the bag, one per kind not carried in the grip pose.
    GameObject& items = GameObject::Create("Items", &handlerObject.GetTransform());
    for (ItemType type : Content::Models::ItemKindsWithModels()) {
        const std::string name = Helpers::Utils::EnumToString(type);
        GameObject& copy = GameObject::Create(name, &items.GetTransform());
        const Content::Models::ItemModel model = Content::Models::BuildItem(type, copy.GetTransform());
        // Building the model is the way to learn that a kind is grip-only, so the copy is made
        // first and dropped again. Such a kind gets no entry in the rig's items.
        if (model.gripOnly) {
            Engine::World::Current()->DestroyImmediate(copy);
            continue;
        }
        for (GameObject* part : model.remainingParts)
            part->SetActive(false);
        copy.AddComponent<Components::AnimatedItem>().Type = type;
        // Starts hidden, although its path is already in the rig. The object's name is the kind's
        // name, which is what makes "Items/" plus that name lead to it.
        copy.SetActive(false);
        rig.items.push_back({type, "Items/" + name, model.size, model.center, model.wallMounted, false,
                             model.grip.position, model.grip.rotation});
    }

    GameObject& cameraObject = GameObject::Create(rig.camera, &handlerObject.GetTransform());
    cameraObject.GetTransform().SetLocalPositionAndRotation(
        stage.camera, Engine::Math::LookRotation(stage.cameraLook - stage.camera));
    auto& showcaseCam = cameraObject.AddComponent<Engine::VirtualCamera>();
    showcaseCam.FieldOfView = 58.f;

    // Has to follow the loops above: the controller is generated from the rig, and joints or items
    // added later would have no keys.
    animator.SetController(Content::Animation::BuildThrowController(rig, stage));
    handler.SetUp(animator, animatedRig);
    handler.Cache();

    // A second hand besides the animated one, resting at the same spot: the handler object has no
    // offset of its own from the root.
    const Content::Scenes::VisibleHand hand =
        Content::Scenes::BuildVisibleHand(root.GetTransform(), "ShowcaseHand", stage.handRest);

    auto& endGame = root.AddComponent<Components::EndGame>();
    Components::EndGame::SetUpData data;
    data.animHandler = &handler;
    data.animatedCam = &showcaseCam;
    data.handAccessoryParent = hand.accessories;
    data.handRig = hand.rig;
    data.itemTemplates = ThrowTemplates();
    data.filmGrain = &grainCamera;
    // The data is moved from, so it must not be read after this call.
    endGame.SetUp(std::move(data));
    return endGame;
}

} // namespace Content::Showcase
