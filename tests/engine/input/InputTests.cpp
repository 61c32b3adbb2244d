/*
 * Injects finger and mouse events into an InputSystem, steps a World, and checks what the frame
 * then reports. Events collect between steps and become one state per step, so injecting comes
 * before world.Step and reading after it. The touch cases are tables of frames run by one
 * parameterised test, while the mouse tests read through the static Input calls. The last part
 * adds a system that captures the pointer during the input phase and compares the ordinary reads
 * with the raw ones.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// One frame: what is injected before it, and the touches it must report.
struct Frame {
    // Left empty for a frame without events; the test checks for that first, because calling an
    // empty std::function throws.
    std::function<void(InputSystem&)> inject;
    // Compared index by index, so the order of the touches is part of the expectation.
    std::vector<Touch> expected;
};

// The name becomes part of the test's name, so it must be unique in the suite and contain no
// spaces.
struct Sequence {
    std::string name;
    bool multiTouch;
    std::vector<Frame> frames;
};

Touch T(int id, Vector2 pos, Vector2 delta, TouchPhase phase) {
    return {id, pos, delta, phase};
}

class TouchFrames : public ::testing::TestWithParam<Sequence> {};

TEST_P(TouchFrames, ReportThePhasesOfEachFrame) {
    // A new world for each sequence, so a finger left down at the end of one cannot appear in the
    // next.
    World world;
    InputSystem& input = InputSystem::Of(world);
    input.SetMultiTouchEnabled(GetParam().multiTouch);
    int index = 0;
    for (const Frame& f : GetParam().frames) {
        if (f.inject)
            f.inject(input);
        world.Step(1.f / 30.f);
        // Fatal on a mismatch, because the loop below indexes the reported touches by the expected
        // count and would run past a shorter list.
        ASSERT_EQ(input.TouchCount(), static_cast<int>(f.expected.size())) << "frame " << index;
        for (std::size_t i = 0; i < f.expected.size(); ++i) {
            const Touch& got = input.Touches()[i];
            const Touch& want = f.expected[i];
            EXPECT_EQ(got.fingerId, want.fingerId) << "frame " << index;
            EXPECT_EQ(got.phase, want.phase) << "frame " << index << " finger " << want.fingerId;
            EXPECT_EQ(got.position, want.position) << "frame " << index;
            EXPECT_EQ(got.deltaPosition, want.deltaPosition) << "frame " << index;
        }
        ++index;
    }
}

// The deltas expected below follow from these: B - A is {30, 60} and B - C is {-270, 210}.
const Vector2 A{100, 200}, B{130, 260}, C{400, 50};

INSTANTIATE_TEST_SUITE_P(
    Input, TouchFrames,
    ::testing::Values(
        Sequence{"DownHoldMoveUp",
                 false,
                 {{[](InputSystem& i) { i.FingerDown(0, A); }, {T(0, A, {0, 0}, TouchPhase::Began)}},
                  {nullptr, {T(0, A, {0, 0}, TouchPhase::Stationary)}},
                  {[](InputSystem& i) {
                       // Moves within one frame fold together: only the last position is reported,
                       // with the delta from the previous frame's position, B - A, and no trace of
                       // the point in between.
                       i.FingerMove(0, {110, 200});
                       i.FingerMove(0, B);
                   },
                   {T(0, B, B - A, TouchPhase::Moved)}},
                  {[](InputSystem& i) { i.FingerUp(0, B); }, {T(0, B, {0, 0}, TouchPhase::Ended)}},
                  {nullptr, {}}}},
        Sequence{"MoveBackToTheSameSpotIsStationary",
                 false,
                 {{[](InputSystem& i) { i.FingerDown(0, A); }, {T(0, A, {0, 0}, TouchPhase::Began)}},
                  {[](InputSystem& i) {
                       // The phase depends on the net movement over the frame, so going to B and
                       // back gives a zero delta and Stationary, not Moved.
                       i.FingerMove(0, B);
                       i.FingerMove(0, A);
                   },
                   {T(0, A, {0, 0}, TouchPhase::Stationary)}}}},
        Sequence{"DownAndUpInOneFrameLosesNothing",
                 false,
                 {{[](InputSystem& i) {
                       // The release is held back a frame so that Began is seen at all. Ended then
                       // carries the whole movement, {30, 60}, with no Moved frame between them.
                       i.FingerDown(3, A);
                       i.FingerUp(3, B);
                   },
                   {T(3, A, {0, 0}, TouchPhase::Began)}},
                  {nullptr, {T(3, B, B - A, TouchPhase::Ended)}},
                  {nullptr, {}}}},
        Sequence{"CanceledFinger",
                 false,
                 {{[](InputSystem& i) { i.FingerDown(0, A); }, {T(0, A, {0, 0}, TouchPhase::Began)}},
                  {[](InputSystem& i) { i.FingerCancel(0); }, {T(0, A, {0, 0}, TouchPhase::Canceled)}},
                  {nullptr, {}}}},
        Sequence{"SingleTouchIgnoresASecondFingerUntilTheFirstLifts",
                 false,
                 {{[](InputSystem& i) {
                       // With multi-touch off, the first finger down owns the input and the second
                       // is not reported, neither now nor when it moves and lifts in the next
                       // frame.
                       i.FingerDown(0, A);
                       i.FingerDown(1, C);
                   },
                   {T(0, A, {0, 0}, TouchPhase::Began)}},
                  {[](InputSystem& i) {
                       i.FingerMove(1, B);
                       i.FingerUp(1, B);
                   },
                   {T(0, A, {0, 0}, TouchPhase::Stationary)}},
                  {[](InputSystem& i) { i.FingerUp(0, A); }, {T(0, A, {0, 0}, TouchPhase::Ended)}},
                  {[](InputSystem& i) { i.FingerDown(1, C); }, {T(1, C, {0, 0}, TouchPhase::Began)}}}},
        Sequence{"MultiTouchKeepsFingersInTheOrderTheyCameDown",
                 true,
                 {{[](InputSystem& i) {
                       // The ids fall from 5 to 2 on purpose: sorting by id would swap the two
                       // touches, while order of arrival keeps 5 first.
                       i.FingerDown(5, A);
                       i.FingerDown(2, C);
                   },
                   {T(5, A, {0, 0}, TouchPhase::Began), T(2, C, {0, 0}, TouchPhase::Began)}},
                  {[](InputSystem& i) {
                       // A lifted finger keeps its place for the frame that reports Ended. Only in
                       // the frame after that does finger 2 become the first entry.
                       i.FingerMove(2, B);
                       i.FingerUp(5, A);
                   },
                   {T(5, A, {0, 0}, TouchPhase::Ended), T(2, B, B - C, TouchPhase::Moved)}},
                  {nullptr, {T(2, B, {0, 0}, TouchPhase::Stationary)}}}},
        Sequence{"EventsOfUnknownFingersAreDropped",
                 true,
                 {{[](InputSystem& i) {
                       // Finger 9 never went down, so its events create no touch, and the frame
                       // expects an empty list.
                       i.FingerMove(9, A);
                       i.FingerUp(9, A);
                   },
                   {}}}},
        Sequence{"ResetAllCancelsFingersDown",
                 true,
                 {{[](InputSystem& i) { i.FingerDown(0, A); }, {T(0, A, {0, 0}, TouchPhase::Began)}},
                  {[](InputSystem& i) { i.ResetAll(); }, {T(0, A, {0, 0}, TouchPhase::Canceled)}},
                  {nullptr, {}}}}),
    [](const ::testing::TestParamInfo<Sequence>& p) { return p.param.name; });

// Unlike a finger, a button does not spread a quick click over two frames: both edges appear in
// the same frame, and the held state is already false because the button ended up released.
TEST(MouseInput, PressAndReleaseInOneFrameReportsBothEdges) {
    World world;
    InputSystem& input = InputSystem::Of(world);
    input.MouseMove({10, 20});
    input.MouseButtonEvent(MouseButton::Left, true);
    input.MouseButtonEvent(MouseButton::Left, false);
    world.Step(1.f / 30.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    // Edges last for one frame, so a second step without new events has to clear both.
    world.Step(1.f / 30.f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(MouseInput, HeldButtonStaysHeldWithoutEdges) {
    World world;
    InputSystem& input = InputSystem::Of(world);
    input.MouseButtonEvent(MouseButton::Right, true);
    world.Step(1.f / 30.f);
    // The static calls take button numbers: the right button is 1, and the left one, 0, stays up
    // throughout.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    world.Step(1.f / 30.f);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons read as up";
}

// A component reading the touch list in Update sees the frame's touches: input runs first.
class TouchReader : public Component {
public:
    std::vector<TouchPhase> seen;

protected:
    void Update() override {
        for (const Touch& t : Input::Touches())
            seen.push_back(t.phase);
    }
};

TEST(InputFrame, UpdateSeesTheTouchesInjectedBeforeTheFrame) {
    World world;
    auto& reader = GameObject::Create("reader").AddComponent<TouchReader>();
    InputSystem::Of(world).FingerDown(0, {1, 1});
    world.Step(1.f / 30.f);
    // The finger is neither moved nor lifted between the steps, so the second Update records
    // Stationary.
    world.Step(1.f / 30.f);
    EXPECT_EQ(reader.seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary}));
    // One finger is down, so index 0 is the last valid one, and reading past it throws instead of
    // returning an empty touch.
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

} // namespace

namespace {

// A layer over the game that takes the pointer on the frames listed, in the input
// phase after the frame's state is made (as the immediate-mode GUI does).
struct CaptureOn final : WorldSystem {
    // Held by reference and used again in the destructor, so the world must outlive this object.
    World& world;
    std::vector<int> frames;
    int frame = 0;
    CaptureOn(World& w, std::vector<int> f) : world(w), frames(std::move(f)) {
        world.AddSystem(FramePhase::Input, *this, 50);
    }
    ~CaptureOn() override { world.RemoveSystem(*this); }
    void Run(World&, FramePhase, float) override {
        // Counted before the lookup, so frame numbers start at 1 like those in the case table.
        ++frame;
        if (std::find(frames.begin(), frames.end(), frame) != frames.end())
            InputSystem::Of(world).CapturePointer(true);
    }
};

// What the ordinary reads show per frame: "" (nothing), or the phase of finger 0.
std::string Seen(const InputSystem& input) {
    // Checked first, because the switch below reads the first touch and there is none on an empty
    // frame.
    if (input.TouchCount() == 0)
        return "";
    switch (input.Touches()[0].phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "still";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Canceled:
        return "canceled";
    }
    return "?";
}

} // namespace

// A press captured in its first frame stays hidden until it is released, even if the layer lets go
// at once. One captured later ends for the game in that frame, as canceled for a finger and as up
// for the mouse, and nothing more is shown afterwards.
TEST(PointerCapture, APressBelongsWhollyToTheLayerOrToTheGame) {
    struct Case {
        const char* what;
        std::vector<int> captured; // frames the layer takes the pointer
        std::vector<std::string> fingerSeen, mouseSeen;
    };
    // Frame 1: down; 2, 3: held; 4: up; 5: nothing.
    const Case cases[] = {
        {"never captured", {}, {"began", "still", "still", "ended", ""}, {"down", "held", "held", "up", ""}},
        {"captured as it began, free later", {1}, {"", "", "", "", ""}, {"", "", "", "", ""}},
        {"captured mid-press", {3}, {"began", "still", "canceled", "", ""}, {"down", "held", "up", "", ""}},
        {"captured for the whole press", {1, 2, 3, 4}, {"", "", "", "", ""}, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool mouse : {false, true}) {
            World world;
            InputSystem& input = InputSystem::Of(world);
            // Declared after the world so that it is destroyed first, while there is still a world
            // to remove it from.
            CaptureOn layer(world, c.captured);
            std::vector<std::string> seen;
            for (int frame = 1; frame <= 5; ++frame) {
                if (frame == 1)
                    mouse ? input.MouseButtonEvent(MouseButton::Left, true)
                          : input.FingerDown(0, {10.f, 10.f});
                if (frame == 4)
                    mouse ? input.MouseButtonEvent(MouseButton::Left, false)
                          : input.FingerUp(0, {10.f, 10.f});
                world.Step(1.f / 30.f);
                // The edges are tested before the held state, since a button can be both newly
                // pressed and held in the same frame.
                if (mouse)
                    seen.push_back(input.MouseDownThisFrame(MouseButton::Left) ? "down"
                                   : input.MouseUpThisFrame(MouseButton::Left) ? "up"
                                   : input.MouseHeld(MouseButton::Left)        ? "held"
                                                                               : "");
                else
                    seen.push_back(Seen(input));
                // The raw touch list still holds the finger in frame 4, where it is reported as
                // ended, but the raw button is already up by then. Hence the finger is expected
                // through frame 4 and the mouse only through frame 3.
                EXPECT_EQ(mouse ? input.RawMouseHeld(MouseButton::Left) : !input.RawTouches().empty(),
                          frame <= 4 && (mouse ? frame < 4 : true))
                    << "the raw reads always see the press";
            }
            EXPECT_EQ(seen, mouse ? c.mouseSeen : c.fingerSeen) << (mouse ? "mouse" : "finger");
        }
    }
}
