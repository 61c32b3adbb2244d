/*
 * Drives a camera brain through switches between virtual cameras and checks what the real camera
 * shows. A test activates or deactivates the objects holding the virtual cameras, steps the world
 * so that the brain picks the live one and blends towards it, then reads position and field of
 * view from the output camera. Nothing moves on screen between steps, so each expectation depends
 * on how many were taken. The blend override and the time scale are static state that outlives a
 * test's world, so both are put back.
 */
#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Task.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;

namespace {

// At this step a 0.3 s blend spans 9 frames. Its first frame shows time 0, so the tenth step is
// the one that completes it.
constexpr float kFrame = 1.f / 30.f;

// Fixture with a main camera and two virtual cameras, A shown and B inactive. The world is a
// member, so it exists before the constructor body creates objects, which it does without naming a
// world.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        auto& go = GameObject::Create("Main Camera");
        camera = &go.AddComponent<Camera>();
        brain = &go.AddComponent<CameraBrain>();
        a = &MakeCamera("A", {0, 0, 0}, 60.f);
        b = &MakeCamera("B", {10, 0, 0}, 40.f);
        // B was made later and would win over A at equal priority, so it has to be inactive before
        // the first step.
        b->GetGameObject().SetActive(false);
        world.Step(kFrame); // A is shown
    }
    // Override lambdas capture locals of their test by reference, so one left installed would
    // dangle in the next test.
    ~CameraTest() override { CameraBrain::ClearBlendOverride(); }

    VirtualCamera& MakeCamera(const char* name, Vector3 position, float fov) {
        auto& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& vcam = go.AddComponent<VirtualCamera>();
        vcam.FieldOfView = fov;
        return vcam;
    }
    // What the game's camera controller does: deactivate the old camera, activate the new one.
    void Switch(VirtualCamera& from, VirtualCamera& to) {
        // Both changes happen between two steps, so the brain sees only the finished switch and
        // never a moment with no live camera.
        from.GetGameObject().SetActive(false);
        to.GetGameObject().SetActive(true);
    }
    // Reads the output camera, not a virtual one, so blends are included.
    Vector3 Shown() const { return camera->GetTransform().Position(); }

    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraTest, FirstLiveCameraIsShownAtOnce) {
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_EQ(Shown(), Vector3(0, 0, 0));
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraTest, CutTakesNoTime) {
    // The 0.3 s is given on purpose: a cut must ignore its duration.
    brain->DefaultBlend = {BlendStyle::Cut, 0.3f};
    Switch(*a, *b);
    EXPECT_TRUE(brain->IsBlending()) << "a switch is pending until the brain's next update";
    world.Step(kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 40.f);
}

TEST_F(CameraTest, EaseInOutBlendOf300msEndsAfter300msAndIsBlendingMeanwhile) {
    brain->DefaultBlend = {BlendStyle::EaseInOut, 0.3f};
    Switch(*a, *b);
    std::vector<float> shownX;
    int blendingFrames = 0;
    for (int frame = 0; frame < 15; ++frame) {
        world.Step(kFrame);
        shownX.push_back(Shown().x);
        blendingFrames += brain->IsBlending() ? 1 : 0;
    }
    // Frames at 0, 1/30 ... 8/30 s into the blend; it is over at 9/30 = 0.3 s.
    EXPECT_EQ(blendingFrames, 9);
    EXPECT_FLOAT_EQ(shownX[0], 0.f) << "the blend starts from the old view";
    const float t = 3.f / 0.3f * kFrame; // a third of the way
    // Smoothstep at t = 1/3: 10 * 1/9 * 7/3 is about 2.59, where a linear blend would show 3.33.
    EXPECT_NEAR(shownX[3], 10.f * t * t * (3.f - 2.f * t), 1e-3f);
    EXPECT_LT(shownX[8], 10.f);
    EXPECT_FLOAT_EQ(shownX[9], 10.f);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 40.f);
    for (std::size_t i = 1; i < shownX.size(); ++i)
        EXPECT_GE(shownX[i], shownX[i - 1]);
}

// The camera controller's blend wait: a blend starts, then ends, then the callback.
Task WaitForBlend(CameraBrain* brain, int* calls) {
    // A pending switch already counts as blending. Without that, a cut would begin and end inside
    // one brain update, and this wait would never finish.
    co_await WaitUntil([brain] { return brain->IsBlending(); });
    co_await WaitUntil([brain] { return !brain->IsBlending(); });
    ++*calls;
}

TEST_F(CameraTest, WaitingForABlendToEndWorksForCutsToo) {
    // An empty component, needed only as the owner of the task.
    struct Host : Component {};
    auto& host = GameObject::Create("Controller").AddComponent<Host>();
    for (BlendStyle style : {BlendStyle::EaseInOut, BlendStyle::Cut}) {
        brain->DefaultBlend = {style, 0.3f};
        int calls = 0;
        // The wait's first check comes in the next frame's task phase, before the brain's update.
        const bool onA = brain->ActiveVirtualCamera() == a;
        // The first pass ends on B, so the second has to switch back to A.
        Switch(onA ? *a : *b, onA ? *b : *a);
        host.StartTask(WaitForBlend(brain, &calls));
        for (int i = 0; i < 20; ++i)
            world.Step(kFrame);
        EXPECT_EQ(calls, 1) << "style " << int(style);
    }
}

TEST_F(CameraTest, OverrideHookReplacesEveryBlend) {
    struct Seen {
        const VirtualCamera* from;
        const VirtualCamera* to;
        CameraBlend proposed;
    };
    std::vector<Seen> seen;
    brain->DefaultBlend = {BlendStyle::EaseInOut, 2.f};
    BlendStyle style = BlendStyle::Linear;
    float time = 0.5f;
    // Style and time are captured by reference, so assigning to them later changes the answer for
    // the next switch.
    CameraBrain::SetBlendOverride([&](const VirtualCamera* from, const VirtualCamera* to,
                                      const CameraBlend& proposed, const CameraBrain&) {
        seen.push_back({from, to, proposed});
        return CameraBlend{style, time, proposed.customCurve};
    });
    Switch(*a, *b);
    int frames = 0;
    do {
        world.Step(kFrame);
        ++frames;
    } while (brain->IsBlending() && frames < 100);
    // The first step shows time 0 and 0.5 s is 15 frames, so the blend ends on step 16.
    EXPECT_EQ(frames, 16) << "0.5 s linear instead of the default 2 s";
    // The hook is asked once per switch, not on each frame of the blend.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].from, a);
    EXPECT_EQ(seen[0].to, b);
    EXPECT_EQ(seen[0].proposed.time, 2.f);

    style = BlendStyle::Cut; // the game's cut with a duration passed along
    Switch(*b, *a);
    world.Step(kFrame);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vector3(0, 0, 0));
}

TEST_F(CameraTest, OverrideOfADestroyedOwnerIsDropped) {
    auto& owner = GameObject::Create("Controller");
    int calls = 0;
    CameraBrain::SetBlendOverride(
        [&](const VirtualCamera*, const VirtualCamera*, const CameraBlend&, const CameraBrain&) {
            ++calls;
            return CameraBlend{BlendStyle::Cut, 0.f};
        },
        &owner);
    // The owner is destroyed before any switch, and the step lets the destruction complete, so the
    // hook must be gone without having run.
    Destroy(owner);
    world.Step(kFrame);
    brain->DefaultBlend = {BlendStyle::EaseInOut, 0.3f};
    Switch(*a, *b);
    world.Step(kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(CameraBrain::HasBlendOverride());
    EXPECT_TRUE(brain->IsBlending()) << "the default blend applies again";
}

TEST_F(CameraTest, HighestPriorityThenMostRecentlyActivatedIsLive) {
    brain->DefaultBlend = {BlendStyle::Cut, 0.f};
    VirtualCamera& c = MakeCamera("C", {0, 5, 0}, 60.f);
    world.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c) << "equal priority: the most recent wins";
    // A was activated before C, so only the higher priority can bring it back.
    a->Priority = 20;
    world.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    a->GetGameObject().SetActive(false);
    world.Step(kFrame);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &c);
    EXPECT_EQ(Shown(), Vector3(0, 5, 0));
}

TEST_F(CameraTest, SwitchDuringABlendStartsFromTheViewOfThatMoment) {
    brain->DefaultBlend = {BlendStyle::Linear, 1.f};
    Switch(*a, *b);
    // Sixteen steps reach 15/30 s, half of the linear blend, so the view is near x = 5.
    for (int i = 0; i < 16; ++i)
        world.Step(kFrame);
    const Vector3 midway = Shown();
    VirtualCamera& c = MakeCamera("C", {5, 10, 0}, 60.f);
    // This leaves C as the live camera while the blend from A to B is unfinished. The new blend
    // must start from the midway view, not from the position of A or B.
    b->GetGameObject().SetActive(false);
    world.Step(kFrame);
    EXPECT_NEAR(glm::distance(Shown(), midway), 0.f, 1e-4f) << "no jump at the switch";
    for (int i = 0; i < 30; ++i)
        world.Step(kFrame);
    EXPECT_EQ(Shown(), c.State().position);
}

TEST_F(CameraTest, FollowsAndAimsWithOffsetsAndDamping) {
    brain->DefaultBlend = {BlendStyle::Cut, 0.f};
    auto& target = GameObject::Create("Player");
    target.GetTransform().SetPosition({0, 0, 20});
    VirtualCamera& follow = MakeCamera("Follow", {0, 0, 0}, 60.f);
    follow.Follow = &target.GetTransform();
    follow.LookAt = &target.GetTransform();
    follow.FollowOffset = {0, 3, -5};
    follow.LookAtOffset = {0, 1, 0};
    follow.FollowDamping = 0.5f;
    world.Step(kFrame);
    EXPECT_EQ(follow.GetTransform().Position(), Vector3(0, 3, 15)) << "snaps to its target when activated";
    // From the camera to the target's position plus the look-at offset. A dot product of 1 with
    // the forward vector means both point the same way.
    const Vector3 aim = Math::Normalized(Vector3(0, 1, 20) - Vector3(0, 3, 15));
    EXPECT_NEAR(glm::dot(follow.GetTransform().Forward(), aim), 1.f, 1e-5f);
    EXPECT_EQ(Shown(), Vector3(0, 3, 15));

    target.GetTransform().SetPosition({4, 0, 20});
    for (int i = 0; i < 15; ++i)
        world.Step(kFrame); // 0.5 s: 99 % of the gap
    EXPECT_NEAR(follow.GetTransform().Position().x, 4.f * 0.99f, 0.01f);

    // Without damping a single step is enough to reach the new place.
    follow.FollowDamping = 0.f;
    follow.Binding = FollowBinding::TargetHeading;
    target.GetTransform().SetRotation(Math::Euler(0, 90, 0)); // facing +X
    world.Step(kFrame);
    // The offset now turns with the target: 5 behind a target facing +X is 4 - 5 = -1 in x, while
    // z stays at 20.
    EXPECT_NEAR(glm::distance(follow.GetTransform().Position(), Vector3(-1, 3, 20)), 0.f, 1e-4f);
}

TEST_F(CameraTest, BlendsCanIgnoreTimeScale) {
    brain->DefaultBlend = {BlendStyle::Linear, 0.3f};
    brain->IgnoreTimeScale = true;
    // Scaled time stands still from here, so only unscaled time can carry the blend through its
    // 0.3 s.
    Time::SetTimeScale(0.f);
    Switch(*a, *b);
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    Time::SetTimeScale(1.f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Shown(), Vector3(10, 0, 0));
}

} // namespace
