/*
 * Builds the whole game scene as objects in code and joins the parts through SetUp calls. The
 * player comes first, because the cameras follow and frame transforms inside it, which travel to
 * them in PlayerParts. The screens, the level manager and the overlays come after, and the
 * installer binds the finished scene last. One BagStage is shared by the visible hand and the bag
 * animation, so both work from the same positions.
 */
#include "Scenes/GameScene.h"

#include "Animation/BagAnimation.h"
#include "Models/Models.h"
#include "Models/Palette.h"
#include "Rooms/RoomBuilder.h"
#include "Scenes/VisibleHand.h"
#include "Showcase/Showcase.h"
#include "Steals/TapPrompt.h"
#include "UI/GameSprites.h"
#include "UI/LevelLoadFailScreen.h"
#include "UI/PopupScreens.h"
#include "UI/ShopScreens.h"
#include "UI/SuccessScreen.h"
#include "UI/TutorialOverlay.h"
#include "UI/UIBuild.h"
#include "flow/GameInstaller.h"
#include "flow/LevelManager.h"
#include "foundation/EnumNames.h"
#include "gameplay/AnimatedItem.h"
#include "gameplay/CameraController.h"
#include "gameplay/EndGame.h"
#include "gameplay/GameConstants.h"
#include "gameplay/HandAccessoryParent.h"
#include "gameplay/HandRig.h"
#include "gameplay/Player.h"
#include "gameplay/PointBehaviour.h"
#include "gameplay/StealAnimationsHandler.h"
#include "gameplay/StealBehaviour.h"
#include "ui/ButtonBase.h"
#include "ui/GameView.h"
#include "ui/PauseMenu.h"
#include "ui/PopupController.h"
#include "ui/ShopView.h"
#include "ui/TutorialManager.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Camera.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/CharacterController.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/PhysicsWorld.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Render/Renderer.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Text.h>

namespace Content::Scenes {

using Engine::GameObject;
using Engine::Vector3;
namespace Components = Game::Components;

namespace {

// Item kinds the bag animations know: every kind with a model.
std::vector<Game::Level::ItemType> AnimatedKinds() {
    // The order follows the enum's entries. The HasItemModel test matters because BuildBagSetUp
    // calls BuildItem for each kind returned here.
    std::vector<Game::Level::ItemType> kinds;
    for (const auto& [type, name] : Helpers::Utils::EnumNames<Game::Level::ItemType>::entries)
        if (type != Game::Level::ItemType::None && Content::Models::HasItemModel(type))
            kinds.push_back(type);
    return kinds;
}

// Non-owning pointers into the player's object tree, filled by BuildPlayer and valid only while
// those objects live. They spare the camera code from searching the tree.
struct PlayerParts {
    Components::Player* player = nullptr;
    Components::HandRig* handRig = nullptr;
    Engine::Transform* camTarget = nullptr;
    Engine::Transform* camLook = nullptr;
    Engine::Transform* hand = nullptr;
};

// The bag animation lives on the player, so the close-up happens where the player stands.
Components::StealAnimationsHandler& BuildBagSetUp(GameObject& playerObject,
                                                  const Content::Animation::BagStage& stage) {
    // This object carries the animator, and the names of its children are used below as animation
    // paths ("AnimatedHand", "Bag", "Items/..."). Renaming or moving a child means changing its
    // path in the rig as well.
    GameObject& handlerObject = GameObject::Create("BagAnimation", &playerObject.GetTransform());
    auto& animator = handlerObject.AddComponent<Engine::Animator>();
    auto& handler = handlerObject.AddComponent<Components::StealAnimationsHandler>();

    GameObject& animatedHandObject = GameObject::Create("AnimatedHand", &handlerObject.GetTransform());
    // BuildPlayer gives the same rest position to the visible hand, so the two hands start from
    // one place relative to the player.
    animatedHandObject.GetTransform().SetLocalPosition(stage.handRest);
    auto& animatedRig = animatedHandObject.AddComponent<Components::HandRig>();
    const Content::Models::HandModel animatedHand =
        Content::Models::BuildHand(animatedHandObject.GetTransform(), false);
    Content::Animation::BagRig rig;
    rig.hand = "AnimatedHand";
    // RigTransforms and handJoints are filled side by side, so the same index means the same joint
    // in both. The joint paths start below the hand's root, which is why the object's name and the
    // root's name are put in front.
    for (std::size_t i = 0; i < animatedHand.joints.size(); ++i) {
        animatedRig.RigTransforms.emplace_back(animatedHand.joints[i]);
        rig.handJoints.push_back("AnimatedHand/" + animatedHand.root->Name() + "/" +
                                 animatedHand.jointPaths[i]);
    }

    GameObject& bagObject = GameObject::Create("Bag", &handlerObject.GetTransform());
    bagObject.GetTransform().SetLocalPosition(stage.bag);
    Content::Models::BuildBag(bagObject.GetTransform());
    bagObject.SetActive(false);
    rig.bag = "Bag";

    // Invisible stand-ins of the items: the real item rides on its copy, and the
    // copy's start pose tells the hand how to grip the real one.
    GameObject& items = GameObject::Create("Items", &handlerObject.GetTransform());
    for (Game::Level::ItemType type : AnimatedKinds()) {
        // The enum's name serves both as the copy's object name and as the last part of its path
        // in the rig, so the two have to stay equal.
        const std::string name = Helpers::Utils::EnumToString(type);
        GameObject& copy = GameObject::Create(name, &items.GetTransform());
        copy.AddComponent<Components::AnimatedItem>().Type = type;
        // Measure the model once, on a throw-away build.
        GameObject& probe = GameObject::Create("probe");
        const Content::Models::ItemModel model = Content::Models::BuildItem(type, probe.GetTransform());
        // The sizes and the grip are read out here, while the probe still exists; the measured
        // model itself is not placed under the copy.
        Content::Animation::BagItem item{
            type,           "Items/" + name,     model.size,         model.center, model.wallMounted,
            model.gripOnly, model.grip.position, model.grip.rotation};
        Engine::World::Current()->DestroyImmediate(probe);
        const Engine::Matrix4 start = Content::Animation::CopyStartPose(item, stage);
        // The matrix is stored by columns: start[3] holds the translation and the upper 3x3 part
        // the rotation. quat_cast expects a pure rotation, so the start pose must carry no scale.
        copy.GetTransform().SetLocalPositionAndRotation(Vector3(start[3]), glm::quat_cast(glm::mat3(start)));
        rig.items.push_back(std::move(item));
    }
    // The controller is built only now because it needs the complete rig: the hand's joints, the
    // bag and every item with its path.
    animator.SetController(Content::Animation::BuildBagController(rig, stage));

    GameObject& closeUp = GameObject::Create("CloseUpCam", &handlerObject.GetTransform());
    // From above, behind and to the right: the hand, the item and the bag in view,
    // over the tops of the furniture around.
    const Vector3 eye{0.3f, 1.05f, -0.85f};
    // The aim point lies 62% of the way from the stage's start to the bag, then 0.2 higher. Eye
    // and aim are both in the handler's local space, so the view turns with the player.
    const Vector3 look = Engine::Math::Lerp(stage.start, stage.bag, 0.62f) + Vector3(0.f, 0.2f, 0.f);
    closeUp.GetTransform().SetLocalPositionAndRotation(eye, Engine::Math::LookRotation(look - eye));
    auto& closeUpCam = closeUp.AddComponent<Engine::VirtualCamera>();
    closeUpCam.FieldOfView = 50.f;

    handler.SetUp(animatedRig, closeUpCam, bagObject);
    // Cache comes after SetUp and after the copies, the hand and the bag have been made, so it
    // runs on the finished set-up.
    handler.Cache();
    return handler;
}

// Assembles the player in the order its parts depend on each other: body, camera targets, visible
// hand, steal trigger, then the behaviours. Their SetUp calls come last because they take the
// hand's animator, the pointing transform and the bag handler by reference.
PlayerParts BuildPlayer(const Content::Animation::BagStage& stage) {
    PlayerParts parts;
    GameObject& playerObject = GameObject::Create("Player");
    playerObject.SetLayer(Game::GameConstants::PlayerLayer);
    auto& cc = playerObject.AddComponent<Engine::CharacterController>();
    cc.SetRadius(0.22f);
    // The height is only a little more than twice the radius (0.5 against 0.44), so a capsule of
    // this size is nearly a ball. A larger radius needs a larger height too.
    cc.SetHeight(0.5f);
    cc.SetSkinWidth(0.04f);
    cc.SetStepOffset(0.2f);

    GameObject& camTarget = GameObject::Create("CamTarget", &playerObject.GetTransform());
    // Where the follow camera looks: ahead of the hand, turning with the player.
    GameObject& camLook = GameObject::Create("CamLook", &playerObject.GetTransform());
    camLook.GetTransform().SetLocalPosition({0.f, -0.05f, 1.1f});
    const VisibleHand visible = BuildVisibleHand(playerObject.GetTransform(), "HandRoot", stage.handRest);
    GameObject& handRoot = *visible.root;
    auto& handRig = *visible.rig;
    const Content::Models::HandModel& hand = visible.model;
    // This animator drives the visible hand only; the bag animation has its own animator on the
    // BagAnimation object.
    auto& handAnimator = hand.root->AddComponent<Engine::Animator>();
    handAnimator.SetController(Content::Models::HandController());
    // The pointing finger is the index, along the hand's forward axis.
    GameObject& pointDir = GameObject::Create("PointDir", &hand.root->GetTransform());
    auto& accessoryParent = *visible.accessories;

    // The steal trigger: what the items' trigger volumes feel.
    GameObject& trigger = GameObject::Create("StealTrigger", &playerObject.GetTransform());
    // The trigger has a layer apart from the body's, so the collision matrix can give the two
    // different rules.
    trigger.SetLayer(Game::GameConstants::PlayerTriggerLayer);
    trigger.GetTransform().SetLocalPosition({0.f, 0.f, 0.12f});
    // Kinematic, so the trigger goes where the player's transform takes it and is not pushed by
    // forces.
    trigger.AddComponent<Engine::Rigidbody>().SetKinematic(true);
    auto& sphere = trigger.AddComponent<Engine::SphereCollider>();
    sphere.SetTrigger(true);
    // With its centre 0.12 ahead of the player, the sphere reaches 0.42 forward and 0.18 back.
    // Changing either number changes from how far items can be stolen.
    sphere.SetRadius(0.3f);

    auto& steal = playerObject.AddComponent<Components::StealBehaviour>();
    auto& point = playerObject.AddComponent<Components::PointBehaviour>();
    auto& player = playerObject.AddComponent<Components::Player>();
    Components::StealAnimationsHandler& handler = BuildBagSetUp(playerObject, stage);
    steal.SetUp(handler, handRig, handAnimator);
    point.SetUp(handAnimator, pointDir.GetTransform());
    player.SetUp(handAnimator, camTarget.GetTransform(), *hand.root, &accessoryParent);

    parts.player = &player;
    parts.handRig = &handRig;
    parts.camTarget = &camTarget.GetTransform();
    parts.camLook = &camLook.GetTransform();
    parts.hand = &handRoot.GetTransform();
    return parts;
}

// Makes the one real camera and two virtual ones: the follow camera at the scene's root and the
// shop camera under the player, so that it keeps its place relative to the hand. The close-up
// camera already exists in the bag set-up. The caller passes the returned camera on to the
// showcase and the tutorial overlay.
Engine::Camera& BuildCameras(const PlayerParts& player, Engine::Transform& uiRoot) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.FieldOfView = 60.f;
    camera.NearClip = 0.05f;
    camera.FarClip = 80.f;
    camera.BackgroundColor = Engine::Color::Hex(0x8FD3FF);
    cameraObject.AddComponent<Engine::CameraBrain>();

    GameObject& follow = GameObject::Create("FollowCam");
    auto& followCam = follow.AddComponent<Engine::VirtualCamera>();
    followCam.Follow = player.camTarget;
    // Close behind and above the hand: it stays big in the lower half of the screen.
    followCam.FollowOffset = {0.f, 0.62f, -1.05f};
    followCam.Binding = Engine::FollowBinding::TargetHeading;
    followCam.FollowDamping = 0.3f;
    // Position and aim use different targets. As built, the camera sits 0.62 above and 1.05 behind
    // the player and looks at a point 1.1 ahead and 0.05 below, a drop of 0.67 over 2.15, or about
    // 17 degrees downwards.
    followCam.LookAt = player.camLook;
    followCam.AimDamping = 0.15f;
    followCam.FieldOfView = 60.f;

    // The shop's view: the back of the hand from above, large in the band
    // between the shop's top bar and its grid (aimed below the hand to lift it there).
    GameObject& shop = GameObject::Create("ShopCam", &player.player->GetTransform());
    // The middle and the distance are both multiplied by HandScale, so the hand keeps its size in
    // the picture when the scale changes.
    const Vector3 handMiddle = Vector3{0.f, 0.f, 0.11f} * HandScale;
    const float distance = 1.14f * HandScale;
    // The direction is normalized, so its three numbers set only the angle and `distance` alone
    // sets how far away the eye is.
    const Vector3 eye = handMiddle + glm::normalize(Vector3(0.32f, 1.f, -0.55f)) * distance;
    // Forward serves as the up hint, so the direction in which the hand points runs up the screen.
    const Engine::Quaternion toHand = Engine::Math::LookRotation(handMiddle - eye, Engine::Math::Forward);
    // Aiming lower by 0.214 of the distance puts the hand about 12 degrees above the centre of the
    // view. With 45 degrees taken from top to bottom, that is roughly halfway from the centre to
    // the upper edge (0.214 / 0.414).
    const Vector3 aim = handMiddle - (toHand * Engine::Math::Up) * (0.214f * distance);
    shop.GetTransform().SetLocalPositionAndRotation(
        eye, Engine::Math::LookRotation(aim - eye, Engine::Math::Forward));
    shop.AddComponent<Engine::VirtualCamera>().FieldOfView = 45.f;

    // The tap prompt of scripted sequences.
    GameObject& tapCanvas = Content::Steals::BuildTapPrompt(uiRoot);

    auto& controller = cameraObject.AddComponent<Components::CameraController>();
    // The shop camera is fetched back from its object and dereferenced unchecked, so this has to
    // stay after the line that adds the component.
    controller.SetUp(followCam, *shop.GetComponent<Engine::VirtualCamera>(), *player.hand, &tapCanvas,
                     camera);
    return camera;
}

// Creates the screens in the order they refer to each other: the shop view before the game view
// that takes it, and the popups before the settings button that needs them.
void BuildScreens(Engine::Transform& uiRoot) {
    using Content::UI::Placement;
    const Engine::Color white = Engine::Color::White();

    GameObject::Create("EventSystem", &uiRoot).AddComponent<Engine::UI::EventSystem>();

    Game::UI::ShopView& shopView = Content::UI::BuildShopScreens(uiRoot);

    // Start screen.
    GameObject& gameCanvas = Content::UI::OverlayCanvas("GameView", 10, &uiRoot);
    const Engine::Color backing(0.13f, 0.1f, 0.3f, 0.55f);
    auto& levelBack =
        Content::UI::Image(gameCanvas.GetTransform(), "LevelBack",
                           {{0.5f, 1.f}, {560.f, 170.f}, {0.f, -220.f}}, backing, Content::UI::PanelSprite);
    // The label is given the same 560 by 170 as its panel, and the hint below likewise shares 760
    // by 130 with its own; change each pair together.
    auto& levelText = Content::UI::Label(levelBack.GetTransform(), "LevelText",
                                         {{0.5f, 0.5f}, {560.f, 170.f}}, "Level 1", 100.f, white);
    auto& hintBack =
        Content::UI::Image(gameCanvas.GetTransform(), "HintBack", {{0.5f, 0.f}, {760.f, 130.f}, {0.f, 300.f}},
                           backing, Content::UI::PanelSprite);
    Content::UI::Label(hintBack.GetTransform(), "Hint", {{0.5f, 0.5f}, {760.f, 130.f}}, "Touch to steal!",
                       66.f, white);
    auto& shopButton = Content::UI::Button(gameCanvas.GetTransform(), "ShopButton",
                                           {{1.f, 1.f}, {210.f, 210.f}, {-150.f, -440.f}}, "SHOP",
                                           Engine::Color::Hex(0x7B5CFF), 48.f);
    // A child of the shop button, so it moves and disappears with it. GameView receives the whole
    // object, not just the image.
    auto& badge =
        Content::UI::Image(shopButton.GetTransform(), "NewItem", {{1.f, 1.f}, {70.f, 70.f}, {-10.f, -10.f}},
                           Engine::Color::Hex(0xFF3B5C), Content::UI::DiscSprite);
    auto& gameView = gameCanvas.AddComponent<Game::Views::GameView>();
    gameView.SetUp(levelText, shopButton, badge.GetGameObject(), shopView);
    auto& popups = Content::UI::BuildPopups(uiRoot);
    Content::UI::BuildSettingsButton(gameCanvas.GetTransform(), popups);
    gameView.SetPopupController(popups);

    Content::UI::BuildSuccessScreen(uiRoot);

    // Fail screen.
    GameObject& failCanvas = Content::UI::OverlayCanvas("FailView", 15, &uiRoot);
    auto& retry = Content::UI::Button(failCanvas.GetTransform(), "Retry", {{0.5f, 0.35f}, {520.f, 170.f}},
                                      "Retry", Engine::Color::Hex(0x4CC9F0));
    failCanvas.AddComponent<Game::Views::FailView>().SetUp(retry);
}

} // namespace

void BuildGameScene(Engine::SceneContext& context) {
    Game::GameConstants::Initialize(); // the builders below put objects on the named layers
    // The rules are set before any collider is made, so the player's body and trigger never exist
    // under other ones.
    Game::GameConstants::ApplyCollisionMatrix(context.world.Extension<Engine::PhysicsWorld>());
    // Has to come before the screens, which use sprites such as PanelSprite and DiscSprite.
    Content::UI::RegisterGameSprites();
    // A world may have no renderer; the lighting is then skipped and the rest of the scene is
    // built as usual.
    if (Engine::Render::Renderer* renderer = Engine::Render::Renderer::Of(context.world))
        renderer->lighting = Content::Models::Palette::SceneLighting();
    // Lives only until this function returns, so whatever takes the stage by reference must not
    // keep that reference.
    const Content::Animation::BagStage stage;

    GameObject& uiRoot = GameObject::Create("Screens");
    PlayerParts player = BuildPlayer(stage);
    Engine::Camera& camera = BuildCameras(player, uiRoot.GetTransform());
    BuildScreens(uiRoot.GetTransform());
    Content::UI::BuildLevelLoadFailScreen(uiRoot.GetTransform());

    // Layout documents that cannot be read are left out of the templates, so the level manager may
    // receive fewer rooms than there are layout paths.
    GameObject::Create("LevelManager")
        .AddComponent<Game::Managers::LevelManager>()
        .SetUp(Content::Rooms::LoadRoomTemplates());
    Content::Showcase::BuildShowcase(camera);
    Content::UI::BuildTutorialOverlay(&camera);
    GameObject::Create("PauseMenu").AddComponent<Game::Views::PauseMenu>();

    // Runs last, when the components made above are all in the scene for the bindings to work
    // with.
    Game::Installers::GameInstaller::InstallBindings(context.container, context.scene);
}

void RegisterGameScene(Engine::World& world) {
    // Only records the builder under the scene's name; nothing is built by this call itself.
    world.RegisterScene(GameSceneName, &BuildGameScene);
}

} // namespace Content::Scenes
