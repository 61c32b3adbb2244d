// Scripted steals: the phases a sequence plays, the touches a tap phase takes,
// the pick's rip-off, the tap prompt and close-up camera, the check of a
// sequence when its item is set up, and the animation-event receiver.

#include "GameplayFixture.h"
#include "gameplay/HandRig.h"
#include "gameplay/Laptop.h"
#include "gameplay/StealAnimationsHandler.h"
#include "gameplay/StealItemAnimationModel.h"
#include "gameplay/StealItemAnimatorBehaviour.h"
#include "gameplay/StealItemRemainingPart.h"
#include "gameplay/StealItemWithAnimation.h"
#include "services/HapticManager.h"

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Log.h>
#include <algorithm>

namespace {

using Game::Components::HandRig;
using Game::Components::StealAnimState;
using Game::Components::StealItemWithAnimation;
using Game::Managers::HapticKind;
using Game::Managers::HapticManager;

constexpr float ClipSeconds = 0.2f; // every phase's animation: six frames
// The model's height in each state's first pose tells which phase plays.
constexpr float HoldY = 0.1f, TapY = 0.2f, PickY = 0.3f;

std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name, float y, bool loop = false) {
    auto clip = std::make_shared<Engine::AnimationClip>(name);
    clip->AddPositionKey("Model", 0.f, {0.f, y, 0.f});
    clip->AddPositionKey("AnimatedHand", 0.f, {0.f, y, 0.5f});
    clip->AddPositionKey("AnimatedHand", ClipSeconds, {0.f, y, 0.4f});
    clip->SetLength(ClipSeconds);
    clip->SetLooping(loop);
    return clip;
}

// hold, tap and pick states reached by their triggers; `loopTap` makes "tap" loop
// (a content mistake), `noPick` leaves "pick" without a transition.
std::shared_ptr<Engine::AnimatorController> Controller(bool loopTap = false, bool noPick = false) {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddTrigger("hold").AddTrigger("tap").AddTrigger("pick");
    // No transition leads here, so once a trigger has fired the model does not come back to height
    // 0.
    c->AddState("rest", Clip("rest", 0.f, true));
    c->AddState("hold", Clip("hold", HoldY))
        .AddState("tap", Clip("tap", TapY, loopTap))
        .AddState("pick", Clip("pick", PickY));
    // Transitions from any state let one tap follow another and let the phases come in any order.
    c->AddAnyStateTransition("hold").When("hold");
    c->AddAnyStateTransition("tap").When("tap");
    if (!noPick)
        c->AddAnyStateTransition("pick").When("pick");
    c->AddBehaviour<Game::Components::StealItemAnimatorBehaviour>();
    return c;
}

// Adds to the base fixture what a scripted steal needs: cameras, the tap prompt and a hand rig for
// the player. Tests build an item with MakeItem, start it with PlayAnimation, or through the steal
// behaviour, and then alternate between waiting and touching until `ended` shows that the sequence
// is over.
class ScriptedStealTest : public GameplayFixture {
protected:
    ScriptedStealTest() {
        // Bound before any item is made, so whatever is resolved from the scene's container is the
        // fixture's own touch, camera controller and player.
        Engine::Container& scene = world.ActiveScene().GetContainer();
        scene.BindInstance(*touch);
        scene.BindInstance(*cameraController);
        scene.BindInstance(*player);
        auto& follow = Engine::GameObject::Create("FollowCam");
        followCam = &follow.AddComponent<Engine::VirtualCamera>();
        auto& shop = Engine::GameObject::Create("ShopCam");
        auto& shopCam = shop.AddComponent<Engine::VirtualCamera>();
        tapPrompt = &Engine::GameObject::Create("TapPrompt");
        auto& cameraObject = cameraController->GetGameObject();
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<Engine::CameraBrain>();
        cameraController->SetUp(*followCam, shopCam, player->GetTransform(), tapPrompt, camera);
        // Hidden from the start, so a visible prompt proves that a tap phase showed it.
        tapPrompt->SetActive(false);
        // Built by the same function as the item's animated hand, so both rigs have equally many
        // joints in the same order.
        hand = &MakeRig(player->GetTransform(), "PlayerHand");
        // The requests are static and may still hold those of an earlier test.
        HapticManager::ClearRequests();
    }
    // The blend override is static too and would outlive this world.
    ~ScriptedStealTest() override { Engine::CameraBrain::ClearBlendOverride(); }

    static HandRig& MakeRig(Engine::Transform& parent, const std::string& name) {
        auto& go = Engine::GameObject::Create(name, &parent);
        auto& rig = go.AddComponent<HandRig>();
        for (int i = 0; i < 2; ++i)
            rig.RigTransforms.emplace_back(
                &Engine::GameObject::Create("Joint", &go.GetTransform()).GetTransform());
        return rig;
    }

    // Tests fill this by position, so the order of the fields matters: a new bool in the middle
    // would silently shift the flags of existing cases. Add new ones at the end.
    struct Options {
        std::vector<StealAnimState> phases;
        int tapCount = 3;
        bool closeUp = false;
        bool loopTap = false;
        bool noPick = false;
        bool laptop = false;
    };
    // Builds a complete item below a shelf and returns it ready to play. The animator has its
    // controller and the animated hand its joints before SetUpSequence runs, because the check
    // made there looks at the phases, clips and transitions. An item that fails the check is still
    // returned, with IsScripted false.
    StealItemWithAnimation& MakeItem(const Options& o) {
        // The item needs a parent: a part that is ripped off is handed to it and stays behind.
        auto& shelf = Engine::GameObject::Create("Shelf");
        auto& go = Engine::GameObject::Create("Scripted", &shelf.GetTransform());
        go.GetTransform().SetPosition({0, 0.3f, 0.6f}); // the hand gets there in a few frames
        auto& model = Engine::GameObject::Create("Model", &go.GetTransform());
        // Starts below the model, so a change of parent shows the moment of the rip-off.
        auto& part = Engine::GameObject::Create("Bracket", &model.GetTransform());
        part.AddComponent<Game::Components::StealItemRemainingPart>().SetUp(true);
        auto& display = Engine::GameObject::Create("Display", &model.GetTransform());
        HandRig& animated = MakeRig(go.GetTransform(), "AnimatedHand");
        auto& animator = go.AddComponent<Engine::Animator>();
        animator.SetController(Controller(o.loopTap, o.noPick));
        // Stays null without a close-up, and the sequence then keeps the current camera.
        Engine::VirtualCamera* vcam = nullptr;
        if (o.closeUp)
            vcam = &Engine::GameObject::Create("CloseUp", &go.GetTransform())
                        .AddComponent<Engine::VirtualCamera>();
        StealItemWithAnimation* item = nullptr;
        // Laptop derives from StealItemWithAnimation, so both kinds share the setup below; the
        // display has to be assigned through the concrete type first.
        if (o.laptop) {
            auto& laptop = go.AddComponent<Game::Components::Laptop>();
            laptop.SetDisplay(display.GetTransform());
            item = &laptop;
        } else {
            item = &go.AddComponent<StealItemWithAnimation>();
        }
        Game::Components::StealItem::SetUpData data;
        data.type = Game::Level::ItemType::Laptop;
        data.model = &model.GetTransform();
        data.remainingParts = {part.GetComponent<Game::Components::StealItemRemainingPart>()};
        item->SetUp(data);
        // In order: animator, animated hand, phases, tap count and close-up camera.
        item->SetUpSequence({&animator, &animated, o.phases, o.tapCount, vcam});
        item->Initialize(true, nullptr);
        // Refers to the bracket of the item made last; another MakeItem replaces it.
        bracket = &part;
        // Items made in the same test share this counter, so loops over cases set it back to 0
        // before each one.
        item->Ended += [this] { ++ended; };
        return *item;
    }

    // One touch that begins in this frame and ends in the next.
    void Touch() {
        // Costs two frames. A test that cares about the exact frame of a touch sends FingerDown
        // itself.
        Input().FingerDown(0, {500.f, 1000.f});
        Frames(1);
        Input().FingerUp(0, {500.f, 1000.f});
        Frames(1);
    }
    // Frames until the item waits for a touch (or `limit`).
    int UntilWaiting(StealItemWithAnimation& item, int limit = 60) {
        // Also stops when the sequence has ended, since no further tap would come, and at the
        // limit, so a stuck sequence fails a test and does not hang it. An item that already waits
        // costs no frame.
        int n = 0;
        while (!item.WaitingForTap() && ended == 0 && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // The local height, which is compared with HoldY, TapY and PickY regardless of where the item
    // stands.
    float ModelY(StealItemWithAnimation& item) { return item.Model()->LocalPosition().y; }

    HandRig* hand = nullptr;
    Engine::VirtualCamera* followCam = nullptr;
    Engine::GameObject* tapPrompt = nullptr;
    Engine::GameObject* bracket = nullptr;
    int ended = 0;
};

TEST_F(ScriptedStealTest, ATapPhaseTakesOneTouchMoreThanItsTapCount) {
    struct Case {
        std::vector<StealAnimState> phases;
        int tapCount;
        int touches; // touches until Ended
    };
    // In a tap phase each counted touch plays one tap animation and one more touch ends the phase,
    // so a count of 3 takes 4 touches and a count of 0 still takes 1. Two phases with a count of 2
    // take 2 * (2 + 1) = 6. Hold and pick phases end by themselves and add none.
    const Case cases[] = {
        {{StealAnimState::Tap}, 3, 4},
        {{StealAnimState::Tap}, 1, 2},
        {{StealAnimState::Tap}, 0, 1},
        {{StealAnimState::Tap, StealAnimState::Tap}, 2, 6},
        {{StealAnimState::Tap, StealAnimState::Pick}, 3, 4},
        {{StealAnimState::Hold, StealAnimState::Pick}, 3, 0},
    };
    for (const Case& c : cases) {
        ended = 0;
        StealItemWithAnimation& item = MakeItem({c.phases, c.tapCount});
        ASSERT_TRUE(item.IsScripted());
        item.PlayAnimation(*hand);
        int touches = 0;
        // The guard is far above the six touches of the longest case and ends the loop if Ended
        // never comes.
        for (int guard = 0; ended == 0 && guard < 20; ++guard) {
            UntilWaiting(item);
            // The sequence can end while waiting, as hold and pick do; touching after that would
            // make the count one too high.
            if (ended)
                break;
            Touch();
            ++touches;
        }
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(touches, c.touches) << "phases " << c.phases.size() << ", tap count " << c.tapCount;
        EXPECT_FALSE(tapPrompt->ActiveSelf()) << "the prompt goes with the last tap phase";
        // Removed before the next case, so a single item listens to the touches.
        Engine::Destroy(item.GetGameObject());
        Frames(1);
    }
}

TEST_F(ScriptedStealTest, TheLastTouchEndsTheSequenceInItsOwnFrame) {
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Tap}, 3});
    item.PlayAnimation(*hand);
    for (int i = 0; i < 3; ++i) {
        UntilWaiting(item);
        Touch();
    }
    // The third tap animation has to finish before the item waits again; a touch sent earlier
    // would not be the closing one.
    UntilWaiting(item);
    EXPECT_EQ(item.TapsPlayed(), 3);
    Input().FingerDown(0, {500.f, 1000.f});
    // A single step, with the finger still down: the end must come from the touch beginning and
    // not from its release.
    Frames(1);
    EXPECT_EQ(ended, 1) << "Ended is raised in the step of the fourth touch";
}

TEST_F(ScriptedStealTest, RapidTouchesDuringATapAnimationDoNotShortenThePhase) {
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Tap}, 3});
    item.PlayAnimation(*hand);
    // Skips the hand's travel to the item, so the frames counted below belong to the tap phase.
    UntilWaiting(item);
    int frames = 0;
    while (ended == 0 && frames < 200) {
        Touch(); // a new touch every other frame, animation or not
        frames += 2;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(item.TapsPlayed(), 3);
    // 3 * 0.2 s * 30 frames are 18. If a touch during an animation cut it short or counted as the
    // next tap, the phase would end sooner.
    EXPECT_GE(frames, static_cast<int>(3 * ClipSeconds * 30.f)) << "three whole tap animations played";
}

TEST_F(ScriptedStealTest, APickRipsTheItemOffAsItBeginsNotBeforeTheHold) {
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Hold, StealAnimState::Pick}});
    Engine::Transform* model = item.Model();
    item.PlayAnimation(*hand);
    bool rippedDuringHold = false;
    int frames = 0;
    // Runs through the hand's approach and the whole hold. State 0 is the hold, and the limit of
    // 100 frames keeps a sequence that never advances from looping forever.
    while (item.CurrentStateIndex() == 0 && frames++ < 100) {
        // Collected over all frames, because a rip-off in any one of them is a failure.
        rippedDuringHold |= bracket->GetTransform().Parent() != model;
        Frames(1);
    }
    EXPECT_FALSE(rippedDuringHold);
    ASSERT_EQ(item.CurrentStateIndex(), 1);
    EXPECT_EQ(bracket->GetTransform().Parent(), item.GetTransform().Parent())
        << "the bracket stays on the shelf";
    EXPECT_NEAR(ModelY(item), PickY, 1e-4f) << "the pick plays from the step it began";
    // One second for a clip of six frames, enough for the pick to finish and raise Ended.
    Frames(30);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScriptedStealTest, AFirstTapPhaseStartsInTheTapPoseWithThePromptUntilTheLastTouch) {
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Tap, StealAnimState::Hold}, 3});
    item.PlayAnimation(*hand);
    // Read before any frame is stepped, so PlayAnimation itself must have applied the pose.
    EXPECT_NEAR(ModelY(item), TapY, 1e-4f) << "the tap pose is taken at once";
    EXPECT_NEAR(item.AnimatedHand()->GetTransform().LocalPosition().y, TapY, 1e-4f);
    // Four touches for a tap count of 3: three play an animation and the fourth moves on. The
    // prompt has to be visible again before each of them.
    for (int touch = 0; touch < 4; ++touch) {
        UntilWaiting(item);
        EXPECT_TRUE(tapPrompt->ActiveSelf()) << "before touch " << touch + 1;
        Touch();
    }
    EXPECT_FALSE(tapPrompt->ActiveSelf());
    EXPECT_EQ(item.CurrentStateIndex(), 1) << "the hold follows the fourth touch";
}

TEST_F(ScriptedStealTest, TheHandIsGluedToTheAnimatedHandWhileAPhasePlays) {
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Hold}});
    item.PlayAnimation(*hand);
    Frames(12); // the hand has travelled (3 units per second) and the hold plays
    const Engine::Vector3 a = hand->GetTransform().Position();
    const Engine::Vector3 b = item.AnimatedHand()->GetTransform().Position();
    // The clip moves the animated hand about 0.017 a frame on average, so the tolerance covers a
    // small lag but not a hand left at its starting point.
    EXPECT_LT(Engine::Math::Distance(a, b), 0.05f);
}

TEST_F(ScriptedStealTest, TheCloseUpIsUsedWhenThereIsOneAndTheCurrentCameraKeptOtherwise) {
    struct Case {
        bool closeUp;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        ended = 0;
        // Both cases start from the follow camera by a direct cut, so neither depends on what the
        // one before left active.
        cameraController->ActivateFollowCam(Engine::BlendStyle::Cut);
        StealItemWithAnimation& item = MakeItem({{StealAnimState::Hold}, 3, c.closeUp});
        item.PlayAnimation(*hand);
        Frames(2);
        EXPECT_EQ(cameraController->ActiveCamera(), c.closeUp ? item.CloseUpCamera() : followCam);
        Frames(30);
        ASSERT_EQ(ended, 1);
        // Holds for both cases: after a close-up the view returns, and without one it never left.
        EXPECT_EQ(cameraController->ActiveCamera(), followCam);
        Engine::Destroy(item.GetGameObject());
        Frames(1);
    }
}

TEST_F(ScriptedStealTest, AtTheEndTheItemRestsWhereTheAnimationLeftItsModel) {
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Pick}});
    item.PlayAnimation(*hand);
    Frames(30);
    ASSERT_EQ(ended, 1);
    // The item was placed at height 0.3 and the pick lifts its model by another 0.3, so the root
    // ends at 0.6. The model's own offset becomes zero in exchange, which keeps the model where it
    // was seen last.
    EXPECT_NEAR(item.GetTransform().Position().y, 0.3f + PickY, 1e-4f);
    EXPECT_NEAR(glm::length(item.Model()->LocalPosition()), 0.f, 1e-4f);
}

TEST_F(ScriptedStealTest, ASequenceThatCouldNotEndIsAnErrorAndTheItemIsGrabbed) {
    struct Case {
        const char* what;
        Options options;
        const char* says;
    };
    // Each case would leave the sequence without an end: there is nothing to play, a looping clip
    // never finishes, or the trigger leads to no state. The third column is a piece of the text
    // the error must contain.
    const Case cases[] = {
        {"no phases", {{}}, "has no phases"},
        {"a looping tap", {{StealAnimState::Tap}, 3, false, true}, "loops"},
        {"a pick no transition reaches",
         {{StealAnimState::Hold, StealAnimState::Pick}, 3, false, false, true},
         "\"pick\""},
    };
    for (const Case& c : cases) {
        // Must exist before MakeItem, because the error is logged while the item is being set up.
        Engine::ScopedLogCapture capture;
        StealItemWithAnimation& item = MakeItem(c.options);
        std::vector<std::string> errors;
        // Lines of other levels are skipped, so a warning or a note does not change the count.
        for (const auto& line : capture.Lines())
            if (line.level == Engine::LogLevel::Error)
                errors.push_back(line.message);
        EXPECT_FALSE(item.IsScripted()) << c.what;
        // An assertion that stops the test, since errors[0] is read right after it.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("\"Scripted\""), std::string::npos) << "names the item: " << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
        Engine::Destroy(item.GetGameObject());
        Frames(1);
    }
    // The counterpart without a mistake: hold and pick pass the same check, so the refusals above
    // are not the rule for every item.
    StealItemWithAnimation& valid = MakeItem({{StealAnimState::Hold, StealAnimState::Pick}});
    EXPECT_TRUE(valid.IsScripted());

    // The steal behaviour grabs an unchecked item: no sequence plays.
    StealItemWithAnimation& broken = MakeItem({{}});
    auto& handlerObject = Engine::GameObject::Create("BagAnimation");
    auto& handler = handlerObject.AddComponent<Game::Components::StealAnimationsHandler>();
    steal->SetUp(handler, *hand, *animator);
    int started = 0;
    steal->StealStarted += [&](Engine::Transform*) { ++started; };
    steal->Steal(broken);
    // Gives the plain grab a few frames to raise StealStarted before it is checked.
    Frames(3);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(broken.IsPlaying());
}

TEST_F(ScriptedStealTest, TheStealBehaviourStartsTheSequenceAndRaisesStealStartedAtItsStart) {
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Hold}});
    auto& handler =
        Engine::GameObject::Create("BagAnimation").AddComponent<Game::Components::StealAnimationsHandler>();
    steal->SetUp(handler, *hand, *animator);
    int started = 0;
    steal->StealStarted += [&](Engine::Transform*) { ++started; };
    steal->Steal(item);
    // Checked without stepping a frame: for a scripted item the event is raised inside the call to
    // Steal.
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(item.IsPlaying());
    EXPECT_EQ(steal->CurrentItem(), &item);
    EXPECT_EQ(ended, 0);
}

TEST_F(ScriptedStealTest, AnimationEventsCallHapticsAndShakes) {
    auto& go = Engine::GameObject::Create("Receiver");
    auto& receiver = go.AddComponent<Game::Components::StealItemAnimationModel>();
    receiver.SetUp(true, nullptr);
    // Messages are dispatched by method name, the way an animation event reaches its receiver, so
    // renaming a handler breaks this test at run time and not at compile time.
    go.SendMessage("HeavyHaptic");
    go.SendMessage("ContinuousHaptic", {0.7f, 0, {}});
    go.SendMessage("ShakeCam");
    const auto& r = HapticManager::Requests();
    // Three messages but two requests: ShakeCam asks for no haptic.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].kind, HapticKind::HeavyImpact);
    EXPECT_EQ(r[1].kind, HapticKind::LightImpact);
    EXPECT_FLOAT_EQ(r[1].duration, 0.7f);
    EXPECT_TRUE(r[1].continuous);
    EXPECT_EQ(receiver.PlayerLookups(), 1) << "two shakes, one look-up of the player";
}

TEST_F(ScriptedStealTest, AShakeWithACameraPunchesThatCameraFromRest) {
    auto& rig = Engine::GameObject::Create("CloseUpRig");
    auto& cam = Engine::GameObject::Create("Cam", &rig.GetTransform()).AddComponent<Engine::VirtualCamera>();
    // Starts off its rest position on purpose. The final check expects the origin, so a punch that
    // returned to the starting offset of 0.05 would fail.
    cam.GetTransform().SetLocalPosition({0.f, 0.05f, 0.f});
    auto& receiver =
        Engine::GameObject::Create("Receiver").AddComponent<Game::Components::StealItemAnimationModel>();
    receiver.SetUp(false, &cam);
    receiver.ShakeCam();
    // Two frames into the punch the camera is still displaced upwards; ten more let it settle.
    Frames(2);
    EXPECT_GT(cam.GetTransform().LocalPosition().y, 0.f);
    Frames(10);
    EXPECT_NEAR(glm::length(cam.GetTransform().LocalPosition()), 0.f, 1e-3f)
        << "it settles at its rig's origin";
    // A receiver that has its own camera shakes that one and does not need the player.
    EXPECT_EQ(receiver.PlayerLookups(), 0);
}

TEST_F(ScriptedStealTest, TheLaptopsShowcaseCopyHasItsScreenShut) {
    // The last flag selects the Laptop class, the only kind given a display to shut.
    StealItemWithAnimation& item = MakeItem({{StealAnimState::Tap}, 3, false, false, false, true});
    // Prepares the copy without playing a sequence, so the display's angle has to be set by this
    // call.
    item.InitializeForThrow();
    const Engine::Transform* display = item.Model()->Find("Display");
    const Engine::Quaternion expected = Engine::Math::Euler(90.f, 0.f, 0.f);
    // The sign of a quaternion does not change the rotation, hence the absolute value.
    EXPECT_NEAR(std::fabs(glm::dot(display->LocalRotation(), expected)), 1.f, 1e-5f);
    // With the animator off, no clip can pose the copy again.
    EXPECT_FALSE(item.Animator()->Enabled());
}

} // namespace
