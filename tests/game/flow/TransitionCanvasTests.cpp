/*
 * Checks the overlay's fades frame by frame: when it becomes active, how its alpha moves and when
 * its callbacks run. Show and Hide replace each other, and the callback of the fade that was cut
 * short is dropped. Frames last 1/30 second, so a default fade takes six.
 */
#include "FlowFixture.h"

#include <string>
#include <vector>

namespace {

using TransitionCanvasTest = OverlayFixture;

TEST_F(TransitionCanvasTest, StartsHiddenAndSurvivesSceneLoads) {
    EXPECT_FALSE(OverlayActive());
    EXPECT_EQ(overlay->GetGameObject().GetScene(), &world.PersistentScene());
}

TEST_F(TransitionCanvasTest, ShowFadesInThenCallsBackHideFadesOutThenDeactivates) {
    std::vector<std::string> events;
    overlay->OnHideCompleted += [&] { events.push_back("hide completed"); };
    overlay->Show([&] { events.push_back("shown"); });
    EXPECT_TRUE(OverlayActive());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.f);
    Frames(5);
    EXPECT_TRUE(events.empty());
    Frames(1); // 0.2 s
    EXPECT_EQ(events, (std::vector<std::string>{"shown"}));
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);
    overlay->Hide([&] { events.push_back("hidden"); });
    Frames(6);
    // The callback passed to Hide runs before the general OnHideCompleted event.
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden", "hide completed"}));
    EXPECT_FALSE(OverlayActive());
}

TEST_F(TransitionCanvasTest, ShowDuringHideRestartsFromTransparentAndDropsTheHide) {
    bool hidden = false, shown = false;
    overlay->Show();
    Frames(6);
    overlay->Hide([&] { hidden = true; });
    Frames(2);
    overlay->Show([&] { shown = true; });
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.f);
    // Enough for the six frames of the new fade, and for the old hide to finish if it were still
    // running.
    Frames(10);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(OverlayActive());
}

TEST_F(TransitionCanvasTest, HideDuringShowFadesOutFromTheCurrentAlpha) {
    bool shown = false;
    overlay->Show([&] { shown = true; });
    Frames(3);
    // Taken halfway, so the next check can tell a fade from this value from one that first jumps
    // to opaque.
    const float midway = OverlayAlpha();
    ASSERT_GT(midway, 0.f);
    ASSERT_LT(midway, 1.f);
    overlay->Hide();
    Frames(1);
    EXPECT_LT(OverlayAlpha(), midway);
    Frames(6);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(OverlayActive());
}

TEST_F(TransitionCanvasTest, SetDurationChangesEveryLaterFade) {
    bool shown = false;
    overlay->SetDuration(0.5f).Show([&] { shown = true; });
    // Half a second is 15 frames, so nothing may happen at 14. The hide below takes equally long
    // without the duration being set again.
    Frames(14);
    EXPECT_FALSE(shown);
    Frames(1);
    EXPECT_TRUE(shown);
    bool hidden = false;
    overlay->Hide([&] { hidden = true; });
    Frames(14);
    EXPECT_FALSE(hidden);
    Frames(1);
    EXPECT_TRUE(hidden);
}

} // namespace
