// The end-of-level showcase on a small stage: throw order, the still view
// after each throw, skipped kinds (no animated copy, no template, a throw whose
// events never come), the grip-only throw, hiding, and copies that fall under
// physics onto the floor.

#include "GameplayFixture.h"
#include "flow/GameStateManager.h"
#include "gameplay/AnimatedItem.h"
#include "gameplay/EndGame.h"
#include "gameplay/HandRig.h"
#include "gameplay/StealItem.h"
#include "gameplay/ThrowAnimsHandler.h"

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Log.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/Rigidbody.h>

namespace {

using Game::Components::EndGame;
using Game::Components::HandRig;
using Game::Components::StealItem;
using Game::Level::ItemType;
using Game::Managers::GameState;

// Seconds into a throw clip. The order take-out, throw point, end must hold, since the clip events
// are placed at these times.
constexpr float ThrowSeconds = 0.5f, ThrowPoint = 0.3f, TakeOut = 0.1f;

// Builds a complete showcase in code: cameras, floor, animated hand and copies, animator states
// and item templates. Tests set the stolen items, raise a state change and step frames while the
// sequence runs. The kinds are chosen so that each reason for skipping a throw has one that
// triggers it.
class EndGameTest : public GameplayFixture {
protected:
    EndGameTest() {
        auto& follow = Engine::GameObject::Create("FollowCam");
        followCam = &follow.AddComponent<Engine::VirtualCamera>();
        auto& shop = Engine::GameObject::Create("ShopCam");
        shopCam = &shop.AddComponent<Engine::VirtualCamera>();
        auto& cameraObject = cameraController->GetGameObject();
        camera = &cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<Engine::CameraBrain>();
        cameraController->SetUp(*followCam, *shopCam, player->GetTransform(), nullptr, *camera);

        auto& floor = Engine::GameObject::Create("Floor");
        auto& box = floor.AddComponent<Engine::BoxCollider>();
        box.SetSize({20.f, 1.f, 20.f});
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the level the
        // resting heights are measured from.
        box.SetCenter({0.f, -0.5f, 0.f});

        auto& root = Engine::GameObject::Create("Showcase");
        auto& handlerObject = Engine::GameObject::Create("Throws", &root.GetTransform());
        auto& animator = handlerObject.AddComponent<Engine::Animator>();
        handler = &handlerObject.AddComponent<Game::Components::ThrowAnimsHandler>();
        HandRig& animatedHand = Rig(handlerObject.GetTransform(), "AnimatedHand", 0.f);
        // These three have an animated copy, but only the first two get a throw state in
        // Controller, so a Projector throw starts and never reports back.
        for (ItemType type : {ItemType::EarthGlobe, ItemType::Trophy, ItemType::Projector}) {
            auto& copy =
                Engine::GameObject::Create(Helpers::Utils::EnumToString(type), &handlerObject.GetTransform());
            copy.AddComponent<Game::Components::AnimatedItem>().Type = type;
        }
        // The clips address the hand and the copies by object name, so those children are created
        // before the controller is set.
        animator.SetController(Controller());
        handler->SetUp(animator, animatedHand);
        handler->Cache();
        hand = &Rig(root.GetTransform(), "ShowcaseHand", 0.f);
        auto& cam = Engine::GameObject::Create("ShowcaseCam", &root.GetTransform());
        showcaseCam = &cam.AddComponent<Engine::VirtualCamera>();

        // Added once the handler, camera and hand it is given are in place.
        endGame = &root.AddComponent<EndGame>();
        EndGame::SetUpData data;
        data.animHandler = handler;
        data.animatedCam = showcaseCam;
        data.handRig = hand;
        data.filmGrain = camera;
        // Projector has an animated copy but no throw animation; Laptop has no animated copy;
        // Basketball has no template.
        for (ItemType type : {ItemType::EarthGlobe, ItemType::Trophy, ItemType::Laptop, ItemType::Projector})
            data.itemTemplates.push_back({type, false, [this, type](Engine::Transform* p) -> StealItem& {
                                              return Copy(type, p, false);
                                          }});
        data.itemTemplates.push_back(
            {ItemType::PermissionForm, true,
             [this](Engine::Transform* p) -> StealItem& { return Copy(ItemType::PermissionForm, p, true); }});
        // The templates capture this fixture. The destructor destroys the showcase first, so they
        // are not called on a fixture that is gone.
        endGame->SetUp(std::move(data));
        endGame->OnInject(gsm, *cameraController, *levelManager);
        // Counts releases, which lets tests stop at the very frame an item leaves the hand.
        endGame->ItemThrown += [this](ItemType) { ++thrown; };
        // Stolen writes into this object, so it has to exist before a test sets its items.
        levelManager->CurrentLevelData = std::make_shared<Game::Level::LevelData>();
    }
    ~EndGameTest() override {
        world.DestroyImmediate(
            endGame->GetGameObject()); // it unsubscribes from the state machine, which goes first
        Engine::CameraBrain::ClearBlendOverride();
    }

    // A hand with a single joint, bent by curl degrees about x. That one angle tells the poses
    // apart: 0 for the open hands and 70 for the grip.
    static HandRig& Rig(Engine::Transform& parent, const std::string& name, float curl) {
        auto& go = Engine::GameObject::Create(name, &parent);
        auto& rig = go.AddComponent<HandRig>();
        auto& joint = Engine::GameObject::Create("Joint", &go.GetTransform());
        joint.GetTransform().SetLocalRotation(Engine::Math::Euler(curl, 0.f, 0.f));
        rig.RigTransforms.emplace_back(&joint.GetTransform());
        return rig;
    }
    // A small box of an item, solid on its own body, kinematic until thrown.
    StealItem& Copy(ItemType type, Engine::Transform* parent, bool gripOnly) {
        auto& go = Engine::GameObject::Create("Copy", parent);
        go.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(0.2f));
        // Kinematic so that the copy follows its parent until the throw hands it over to physics.
        go.AddComponent<Engine::Rigidbody>().SetKinematic(true);
        StealItem::SetUpData d;
        d.type = type;
        d.gripOnly = gripOnly;
        if (gripOnly)
            d.gripHandRig = &Rig(go.GetTransform(), "Grip", 70.f);
        auto& item = go.AddComponent<StealItem>();
        item.SetUp(d);
        return item;
    }
    // A small state machine: looping idle, a zipper state and the throw states. Any state can be
    // left for a throw when the trigger is set and item_type matches the throw's condition.
    std::shared_ptr<Engine::AnimatorController> Controller() {
        auto c = std::make_shared<Engine::AnimatorController>();
        c->AddTrigger("zipper").AddTrigger("throw").AddInteger("item_type");
        auto idle = std::make_shared<Engine::AnimationClip>("idle");
        idle->SetLooping(true);
        c->AddState("idle", idle);
        auto zipper = std::make_shared<Engine::AnimationClip>("zipper");
        // Reported by name 0.2 s into the clip.
        zipper->AddEvent(0.2f, "ZipperComplete");
        c->AddState("zipper", zipper);
        c->AddAnyStateTransition("zipper").When("zipper");
        // Moves the hand 0.6 along x and, when a copy is named, gives that copy the same keys so
        // that the two travel together. An empty name leaves a throw with the hand alone.
        auto throwClip = [](const std::string& name, const std::string& copy) {
            auto clip = std::make_shared<Engine::AnimationClip>(name);
            clip->AddPositionKey("AnimatedHand", 0.f, {0.f, 1.5f, 0.f});
            clip->AddPositionKey("AnimatedHand", ThrowSeconds, {0.6f, 1.5f, 0.f});
            if (!copy.empty()) {
                clip->AddPositionKey(copy, 0.f, {0.f, 1.5f, 0.f});
                clip->AddPositionKey(copy, ThrowSeconds, {0.6f, 1.5f, 0.f});
            }
            clip->AddEvent(TakeOut, "AnimationTakeOutPoint");
            clip->AddEvent(ThrowPoint, "AnimationThrowPoint");
            clip->AddEvent(ThrowSeconds, "AnimationComplete");
            return clip;
        };
        // The throw for item_type 0, in which no animated copy moves. The grip-only form depends
        // on it, as the only other throw states belong to the globe and the trophy.
        c->AddState("throw_generic", throwClip("throw_generic", ""));
        c->AddAnyStateTransition("throw_generic")
            .When("throw")
            .WhenInt("item_type", Engine::ConditionMode::Equals, 0);
        // Projector is left out on purpose: its item_type matches no transition, so none of the
        // throw events fire for it.
        for (ItemType type : {ItemType::EarthGlobe, ItemType::Trophy}) {
            const std::string name = Helpers::Utils::EnumToString(type);
            c->AddState("throw_" + name, throwClip("throw_" + name, name));
            c->AddAnyStateTransition("throw_" + name)
                .When("throw")
                .WhenInt("item_type", Engine::ConditionMode::Equals, static_cast<int>(type));
        }
        return c;
    }

    void Stolen(std::vector<ItemType> types) {
        levelManager->CurrentLevelData->StolenItems = std::move(types);
    }
    // Raises the event directly instead of taking the state machine through its own transitions;
    // the showcase reacts to the event alone.
    void Show() { gsm.OnStateChanged.SafeInvoke(GameState::SuccessView); }
    // Steps until the sequence ends and returns the frames used. The limit of 900 is 30 s at 30
    // frames a second; a return equal to it can mean that the sequence did not end, so callers
    // that depend on the end check it.
    int RunToEnd(int limit = 900) {
        int n = 0;
        while (!endGame->SequenceEnded() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    int Alive() const {
        int n = 0;
        // Entries stay in the list after their object is gone, so a null reference and an object
        // queued for destruction both count as not alive.
        for (const auto& r : endGame->ThrownItems())
            n += r.Get() && !r->IsDestroyQueued() ? 1 : 0;
        return n;
    }

    // A member of this class, so it is destroyed before the world in the base fixture. The
    // destructor removes the showcase by hand for that reason.
    Game::Managers::GameStateManager gsm;
    Engine::VirtualCamera* followCam = nullptr;
    Engine::VirtualCamera* shopCam = nullptr;
    Engine::VirtualCamera* showcaseCam = nullptr;
    Engine::Camera* camera = nullptr;
    Game::Components::ThrowAnimsHandler* handler = nullptr;
    HandRig* hand = nullptr;
    EndGame* endGame = nullptr;
    int thrown = 0;
};

TEST_F(EndGameTest, EveryStolenItemIsThrownInStealingOrderWithAStillViewAfterEach) {
    // Trophy comes twice and not side by side, so sorting or merging by kind would change the
    // result.
    Stolen({ItemType::Trophy, ItemType::EarthGlobe, ItemType::Trophy});
    EXPECT_FALSE(camera->FilmGrain);
    Show();
    EXPECT_TRUE(endGame->Showing());
    EXPECT_TRUE(camera->FilmGrain);
    // No frame has run yet: the view and the film grain change within the state event itself.
    EXPECT_EQ(cameraController->ActiveCamera(), showcaseCam);
    // The still view: a cut to the transition camera for 0.5 s after each throw, then back.
    int stillFrames = 0, stills = 0;
    Engine::VirtualCamera* last = showcaseCam;
    while (!endGame->SequenceEnded() && stillFrames < 1000) {
        Frames(1);
        Engine::VirtualCamera* now = cameraController->ActiveCamera();
        if (now == endGame->TransitionCam()) {
            ++stillFrames;
            // Counts only the frame in which the view switches to the still camera, so one long
            // still is not taken for several.
            if (last != now)
                ++stills;
        }
        last = now;
    }
    EXPECT_EQ(endGame->ThrownTypes(),
              (std::vector<ItemType>{ItemType::Trophy, ItemType::EarthGlobe, ItemType::Trophy}));
    EXPECT_EQ(Alive(), 3) << "two of a kind make two copies";
    EXPECT_EQ(stills, 3);
    // Half a second is 15 frames, so three throws give 45, with one frame of tolerance for each.
    EXPECT_NEAR(stillFrames, 3 * 15, 3);
    EXPECT_EQ(cameraController->ActiveCamera(), showcaseCam) << "the last view eases back and stays";
    EXPECT_TRUE(camera->FilmGrain);
}

TEST_F(EndGameTest, KindsWithoutCopyTemplateOrThrowEventsAreSkippedWithAnErrorNamingThem) {
    Engine::ScopedLogCapture capture;
    // The globe comes last, so it is thrown only if the sequence carries on after each of the
    // three skipped kinds.
    Stolen({ItemType::Laptop, ItemType::Basketball, ItemType::Projector, ItemType::EarthGlobe});
    Show();
    // Capped at 360 frames, or 12 s, so that a sequence that hangs fails the next check instead of
    // running on.
    const int frames = RunToEnd(30 * 12);
    ASSERT_TRUE(endGame->SequenceEnded()) << "the showcase must end";
    EXPECT_EQ(endGame->ThrownTypes(), (std::vector<ItemType>{ItemType::EarthGlobe}));
    EXPECT_TRUE(capture.Contains("Laptop has no animated copy"));
    EXPECT_TRUE(capture.Contains("No showcase template for item kind Basketball"));
    EXPECT_TRUE(capture.Contains("The throw of item kind Projector never reported"));
    // Leaves room for one full wait on the Projector plus 3 s for everything else, including the
    // globe's throw.
    EXPECT_LT(frames, static_cast<int>((EndGame::ThrowWaitLimit + 3.f) * 30.f));
}

TEST_F(EndGameTest, AGripOnlyItemIsHeldInItsGripPoseUntilTheThrowPoint) {
    Stolen({ItemType::PermissionForm});
    Show();
    StealItem* copy = nullptr;
    bool heldInGrip = true;
    int framesHeld = 0;
    while (thrown == 0 && framesHeld < 300) {
        Frames(1);
        // A copy is listed from the moment it is taken out, before it is thrown, so it can be
        // watched while still in the hand.
        if (!copy && !endGame->ThrownItems().empty())
            copy = endGame->ThrownItems().front()->GetComponent<StealItem>();
        // Thrown is tested again because the frame just stepped may have released the copy, which
        // is then no longer on the hand.
        if (copy && thrown == 0) {
            ++framesHeld;
            heldInGrip &= copy->GetTransform().Parent() == &hand->GetTransform();
            const float curl = hand->RigTransforms[0]->LocalEulerAngles().x;
            // The hand starts at 0 degrees, so a value near 70 can only come from the copy's grip
            // rig. The &= keeps a failure from any earlier frame.
            heldInGrip &= std::fabs(curl - 70.f) < 0.5f;
        }
    }
    ASSERT_NE(copy, nullptr);
    // Take-out at 0.1 s and release at 0.3 s leave about six frames in the hand, so more than
    // three allows for rounding.
    EXPECT_GT(framesHeld, 3);
    EXPECT_TRUE(heldInGrip) << "on the hand, fingers in the grip, from take-out to the throw point";
    // Release takes the copy off the hand and lets physics move it; if it stayed kinematic it
    // would hang in the air.
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(copy->GetGameObject().GetComponent<Engine::Rigidbody>()->IsKinematic());
}

TEST_F(EndGameTest, ThrownCopiesFallOntoTheFloorAndComeToRest) {
    Stolen({ItemType::EarthGlobe, ItemType::Trophy});
    Show();
    RunToEnd();
    float lowest = 1e9f;
    // Three more seconds for the last copy to land and settle, with the lowest height tracked on
    // every frame.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        for (const auto& r : endGame->ThrownItems())
            lowest = std::min(lowest, r->GetTransform().Position().y);
    }
    // A box 0.2 high rests with its centre at 0.1. Half of that is allowed for sinking in on
    // impact, while the resting check below allows only 0.01.
    EXPECT_GT(lowest, 0.05f) << "a copy's centre stays above the floor";
    for (const auto& r : endGame->ThrownItems()) {
        EXPECT_GT(r->GetTransform().Position().y, 0.09f) << "on the floor, or on the copy before it";
        EXPECT_LT(glm::length(r->GetComponent<Engine::Rigidbody>()->Velocity()), 0.05f) << "at rest";
    }
}

TEST_F(EndGameTest, LevelLoadAndProgressViewHideTheShowcaseAndARepeatedHideDoesNothing) {
    // Both states run on the same showcase, so the second pass also checks that it can be shown
    // again after a hide.
    for (GameState leave : {GameState::LevelLoad, GameState::ProgressView}) {
        Stolen({ItemType::EarthGlobe});
        Show();
        RunToEnd();
        ASSERT_EQ(Alive(), 1);
        gsm.OnStateChanged.SafeInvoke(leave);
        Frames(1);
        EXPECT_FALSE(endGame->Showing());
        EXPECT_EQ(Alive(), 0) << "no copy remains";
        EXPECT_EQ(cameraController->ActiveCamera(), followCam);
        EXPECT_FALSE(camera->FilmGrain);
        EXPECT_FALSE(cameraController->GetGameObject().GetComponent<Engine::CameraBrain>()->IsBlending())
            << "a cut";
    }
    // With the shop view active, a second hide that still switched to the follow camera would be
    // noticed.
    cameraController->ActivateShopCam();
    endGame->Hide();
    EXPECT_EQ(cameraController->ActiveCamera(), shopCam) << "hidden already: no camera switch";
}

TEST_F(EndGameTest, AHideDuringAThrowStopsTheSequenceAndRemovesWhatWasThrown) {
    Stolen({ItemType::EarthGlobe, ItemType::Trophy, ItemType::EarthGlobe});
    Show();
    // Stops right after the first release, while the rest of that throw and two more items are
    // still to come.
    while (thrown < 1)
        Frames(1);
    gsm.OnStateChanged.SafeInvoke(GameState::LevelLoad);
    // Two seconds, longer than the rest of this throw, its still view and the next throw up to its
    // release, so a sequence left running would have raised the count.
    Frames(60);
    EXPECT_EQ(thrown, 1) << "nothing more is thrown";
    EXPECT_EQ(Alive(), 0);
}

} // namespace
