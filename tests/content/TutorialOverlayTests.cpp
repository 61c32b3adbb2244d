// The tutorial overlay as the game scene builds it, in a headless world
// stepped by hand at 30 frames per second: default points, the loop of each
// gesture, mirroring near the right edge, the 0.2 s hide, and motion while
// the game's time stands still.

#include "UI/TutorialOverlay.h"
#include "ui/TutorialAnimations.h"
#include "ui/TutorialManager.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;
using Game::Views::TutorialManager;
using Game::Views::TutorialType;

// Holds a world with the built overlay and short readers for the parts the tests watch. Time
// passes only through Frames, so frame counts in the tests translate directly into seconds: 30
// frames are one second.
class TutorialOverlayTest : public ::testing::Test {
protected:
    // The screen size comes first because the expected default points depend on it: 270 is half of
    // 540 and 240 a quarter of 960. Injection is called by hand, then one frame runs, so each test
    // starts from a settled, hidden overlay.
    TutorialOverlayTest() {
        Engine::Screen::Set(540, 960, 0.f);
        world.SetDeterministicClock(true);
        manager = &Content::UI::BuildTutorialOverlay(nullptr);
        manager->OnInject();
        Frames(1);
    }
    // The time scale is global and outlives the world. One test sets it to 0, and without this
    // reset the tests after it would inherit stopped game time.
    ~TutorialOverlayTest() override { Engine::Time::SetTimeScale(1.f); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.f / 30.f);
    }
    const Game::Views::TutorialParts& Parts() const { return manager->Parts(); }
    Vector2 Hand() const { return Parts().handPos->AnchoredPosition(); }
    // The press has no flag to read, so it is told from the sprite the hand currently shows.
    bool HandDown() const { return Parts().handImage->Sprite() == Parts().handDown; }
    float Alpha() const { return Parts().canvasGroup->GetAlpha(); }
    bool Active(Engine::GameObject* o) const { return o && o->ActiveSelf(); }
    // Canvas units per screen pixel at 540 × 960 (the reference screen is 1080 × 1920).
    static constexpr float Units = 2.f;

    Engine::World world;
    TutorialManager* manager = nullptr;
};

enum class Part { Hand, Joystick, Circle };

// One row per gesture. Gestures with no second point expect an end of (0, 0), which is compared
// like the others.
struct GestureCase {
    TutorialType type;
    Vector2 start, end; // default points, screen pixels at 540 × 960
    Part shown;
    int cycleFrames; // one loop at 30 frames per second; 0: the part animates itself
};

// Cycle lengths are seconds times 30: the tap's 36 frames are 1.2 s, the swipes' 72 are 2.4 s and
// the left-right drag's 42 are 1.4 s.
const GestureCase Gestures[] = {
    {TutorialType::Tap, {270.f, 240.f}, {0.f, 0.f}, Part::Hand, 36},
    {TutorialType::TapAndHold, {270.f, 240.f}, {0.f, 0.f}, Part::Hand, 84},
    {TutorialType::HoldAndDrag, {270.f, 240.f}, {270.f, 480.f}, Part::Hand, 72},
    {TutorialType::SwipeLeft, {405.f, 320.f}, {135.f, 320.f}, Part::Hand, 72},
    {TutorialType::SwipeRight, {135.f, 320.f}, {405.f, 320.f}, Part::Hand, 72},
    {TutorialType::SwipeUp, {270.f, 240.f}, {270.f, 480.f}, Part::Hand, 72},
    {TutorialType::InvisibleJoystick, {270.f, 240.f}, {0.f, 0.f}, Part::Joystick, 0},
    {TutorialType::Circle, {270.f, 240.f}, {0.f, 0.f}, Part::Circle, 0},
    {TutorialType::DragLeftRight, {135.f, 240.f}, {405.f, 240.f}, Part::Hand, 42},
};

std::string Name(TutorialType t) {
    return std::to_string(static_cast<int>(t));
}

TEST_F(TutorialOverlayTest, HiddenAfterTheComposition) {
    EXPECT_FALSE(Parts().canvas->Enabled());
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(Active(&Parts().circleAnim->GetGameObject()));
    EXPECT_FALSE(Active(Parts().joystick));
    EXPECT_FALSE(Active(Parts().circleFingerAnim));
}

// The fade is bracketed instead of hit exactly: 14 frames are 0.47 s, still below full alpha, and
// 16 are 0.53 s, past the end.
TEST_F(TutorialOverlayTest, EachGestureStartsAtItsDefaultPointAndFadesInInHalfASecond) {
    for (const GestureCase& g : Gestures) {
        SCOPED_TRACE("gesture " + Name(g.type));
        manager->Show(g.type);
        EXPECT_TRUE(Parts().canvas->Enabled());
        // The table is in screen pixels and the manager answers in canvas units, so (270, 240)
        // must come back as (540, 480).
        EXPECT_EQ(manager->StartPoint(), g.start * Units);
        EXPECT_EQ(manager->EndPoint(), g.end * Units);
        Frames(14);
        EXPECT_LT(Alpha(), 1.f) << "still fading in before 0.5 s";
        Frames(2);
        EXPECT_FLOAT_EQ(Alpha(), 1.f);
        Engine::GameObject* part = g.shown == Part::Hand       ? &Parts().handPos->GetGameObject()
                                   : g.shown == Part::Joystick ? Parts().joystick
                                                               : Parts().circleFingerAnim;
        EXPECT_TRUE(Active(part));
        if (g.shown != Part::Hand) {
            EXPECT_FALSE(Active(&Parts().handPos->GetGameObject())) << "the hand is hidden";
            EXPECT_EQ(part->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition(), g.start * Units);
            EXPECT_FALSE(manager->Looping()) << "only the part's own animation moves";
        }
        manager->Hide();
        // Eight frames are 0.27 s, longer than the 0.2 s fade-out, so the next gesture starts from
        // a hidden overlay and its own fade-in can be measured.
        Frames(8);
    }
}

// The hand's loop, measured in frames from the end of the fade-in over several cycles.
TEST_F(TutorialOverlayTest, EachHandGestureRepeatsWithItsCycleLength) {
    // Counts the frames between repeats of one recognisable moment in the loop. Joystick and
    // circle are skipped, as the manager runs no loop for them.
    for (const GestureCase& g : Gestures) {
        if (g.shown != Part::Hand)
            continue;
        SCOPED_TRACE("gesture " + Name(g.type));
        manager->Show(g.type);
        Frames(16);
        ASSERT_TRUE(manager->Looping());
        // A press starts each cycle of the tap and drag variants; left and right reaches its end point once.
        const bool swing = g.type == TutorialType::DragLeftRight;
        std::vector<int> marks;
        bool before = false;
        // Four cycles plus two frames of slack, 146 frames for the tap, leave room for the four
        // marks demanded below and so for at least three measured gaps.
        for (int f = 0; f < g.cycleFrames * 4 + 2; ++f) {
            Frames(1);
            // The swing is marked by the hand coming within half a canvas unit of its end point,
            // the other gestures by the pressed sprite.
            const bool now = swing ? Hand().x >= manager->EndPoint().x - 0.5f : HandDown();
            // Only the change from false to true is recorded, so a press held over many frames
            // gives one mark.
            if (now && !before)
                marks.push_back(f);
            before = now;
        }
        ASSERT_GE(marks.size(), 4u);
        for (std::size_t i = 1; i < marks.size(); ++i)
            EXPECT_NEAR(marks[i] - marks[i - 1], g.cycleFrames, 1) << "cycle " << i;
        // Each gap may be a frame off through rounding, but the mean may not: a tap that always
        // took 37 frames would pass the check above and fail here.
        EXPECT_NEAR(double(marks.back() - marks.front()) / double(marks.size() - 1), g.cycleFrames, 0.5);
        if (g.end != Vector2(0.f) && !swing) {
            // The drag reaches the end point and the next cycle starts again from the start point.
            EXPECT_EQ(Parts().circleAnim->LastTrigger(), "one");
        }
        manager->Hide();
        Frames(8);
    }
}

TEST_F(TutorialOverlayTest, AHoldAndDragMovesToTheEndAndStartsEachCycleFromTheStart) {
    manager->Show(TutorialType::SwipeLeft);
    // At 30 frames per second the waits and the press take 9 frames each and the move 30. With the
    // 16 frames of fade-in this stops at frame 66, two frames after the hand arrived.
    Frames(16 + 9 + 9 + 30 + 2); // fade, wait, press, the 1 s move, into the 0.3 s wait
    EXPECT_NEAR(Hand().x, manager->EndPoint().x, 0.5f);
    EXPECT_NEAR(Hand().y, manager->EndPoint().y, 0.5f);
    // Comes to 25 frames, which lands three frames into the second cycle. The exact comparison
    // that follows holds because the hand is put back on its start point, not moved there
    // gradually.
    Frames(72 - 9 - 9 - 30 - 2 + 3); // into the next cycle's first wait
    EXPECT_EQ(Hand(), manager->StartPoint());
    EXPECT_FALSE(HandDown());
}

TEST_F(TutorialOverlayTest, AHandWithinItsWidthOfTheRightEdgeIsMirrored) {
    // The hand is 300 canvas units wide; the canvas 1080: a point past x = 390 px (780 units) mirrors it.
    const struct {
        float x;
        bool mirrored;
    } cases[] = {{135.f, false}, {380.f, false}, {400.f, true}, {530.f, true}};
    // No frame runs between Show and the check, so Show itself must set the scale. At 380 px the
    // hand spans 760 to 1060 units and fits in 1080; at 400 px it would reach 1100 and is flipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x));
        manager->Show(TutorialType::Tap, Vector2(c.x, 300.f));
        EXPECT_EQ(Parts().handPos->GetTransform().LocalScale().x, c.mirrored ? -1.f : 1.f);
    }
}

TEST_F(TutorialOverlayTest, HideStopsTheHandWhereItIsAndFadesOutInAFifthOfASecond) {
    manager->Show(TutorialType::HoldAndDrag);
    // Fade-in, then wait and press (9 + 9), then 12 of the 30 frames of movement.
    Frames(16 + 18 + 12); // part way through the move
    const Vector2 stopped = Hand();
    // Makes sure the hand had really left its start; otherwise finding it unmoved after Hide would
    // prove nothing.
    ASSERT_NE(stopped, manager->StartPoint());
    manager->Hide();
    // Five frames are 0.17 s, so the fade is still running; the sixth completes 0.2 s and must
    // switch everything off in that same frame.
    Frames(5);
    EXPECT_GT(Alpha(), 0.f);
    EXPECT_EQ(Hand(), stopped) << "the loop is killed, not finished";
    Frames(1);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(Parts().canvas->Enabled());
    EXPECT_FALSE(Active(&Parts().handPos->GetGameObject()));
    EXPECT_FALSE(Active(&Parts().circleAnim->GetGameObject()));
}

TEST_F(TutorialOverlayTest, AnotherGestureReplacesTheLoopWithoutAFadeOut) {
    manager->Show(TutorialType::Tap);
    // Long enough to finish the fade-in, so full alpha one frame after the second Show means that
    // no new fade was started.
    Frames(30);
    manager->Show(TutorialType::InvisibleJoystick);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_FALSE(manager->Looping());
    EXPECT_TRUE(Active(&Parts().circleAnim->GetGameObject())) << "the tap's ring stays until Hide";
    EXPECT_TRUE(Active(Parts().joystick));
}

TEST_F(TutorialOverlayTest, TheOverlayMovesWhileTheGamesTimeStandsStill) {
    Engine::Time::SetTimeScale(0.f);
    manager->Show(TutorialType::DragLeftRight);
    // Ten frames beyond the fade-in. With the time scale at 0 the overlay can only get there on
    // unscaled time.
    Frames(16 + 10);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_GT(Hand().x, manager->StartPoint().x + 10.f);
    // The orbit component can be fetched before its gesture is shown, as it sits on the part from
    // the time the overlay is built.
    auto* orbit = Parts().circleFingerAnim->GetComponent<Game::Views::TutorialOrbit>();
    manager->Show(TutorialType::Circle);
    Frames(10);
    EXPECT_GT(orbit->Angle(), 0.f) << "the circle finger turns too";
}

TEST_F(TutorialOverlayTest, SceneTransformsBecomeScreenPointsOfTheCamera) {
    auto& cameraObject = Engine::GameObject::Create("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    auto& target = Engine::GameObject::Create("Target").GetTransform();
    target.SetPosition({0.5f, 0.3f, 5.f});
    // The camera answers in screen pixels, so the expected start point is this value times Units.
    // Nothing moves between this line and Show, which keeps the two comparable.
    const Engine::Vector3 screen = camera.WorldToScreenPoint(target.Position());
    manager->Show(TutorialType::Tap, target);
    EXPECT_NEAR(manager->StartPoint().x, screen.x * Units, 0.01f);
    EXPECT_NEAR(manager->StartPoint().y, screen.y * Units, 0.01f);
}

} // namespace
