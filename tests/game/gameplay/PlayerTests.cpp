/*
 * Checks how the player turns finger movement into a target heading, height and speed, and how it
 * reacts to steals and the end of a level. Tests put a finger down, step once, start the level,
 * then move the finger and step again before they read a target. Steering is measured as a
 * difference between two readings, because the target heading carries over from one level start to
 * the next. Steals are simulated by raising the steal behaviour's events, so no item has to be
 * reached.
 */
#include "GameplayFixture.h"

#include <cmath>

namespace {

using Game::Components::Player;

class PlayerTest : public GameplayFixture {
protected:
    // Starts the level with a finger down at `at` (pixels), as the game view does.
    void StartWithFinger(Engine::Vector2 at) {
        StartLevel(1);
        Input().FingerDown(0, at);
        // This step lets the touch component see the finger before LevelStarted, so the level
        // begins with a touch already held.
        world.Step(Frame);
        player->LevelStarted();
    }
};

TEST_F(PlayerTest, DensityOutsideTheUsableRangeFallsBackTo160) {
    // Both ends of the range are included: 25 and 1000 pass through unchanged, while 24.9 and 1001
    // are replaced.
    const std::pair<float, float> cases[] = {{0.f, 160.f}, {1001.f, 160.f},  {24.9f, 160.f},
                                             {25.f, 25.f}, {1000.f, 1000.f}, {326.f, 326.f}};
    for (auto [reported, used] : cases)
        EXPECT_FLOAT_EQ(Player::SanitizeDpi(reported), used) << reported;
}

TEST_F(PlayerTest, SteeringTable) {
    struct Case {
        const char* name;
        Engine::Vector2 start;
        Engine::Vector2 move; // where the finger is on the next frame
        float targetRotationChange;
    };
    // A slide of 200 pixels at 200 dpi is one inch, hence 70 degrees, and 100 pixels give 35. In
    // an edge zone the turn depends on time: 120 degrees a second over one 1/30 s frame is 4
    // degrees. The finger at x = 100 shows that the boundary itself no longer belongs to the zone.
    const Case cases[] = {
        {"1 inch right in the middle zone adds 70 degrees", {500, 1000}, {700, 1000}, 70.f},
        {"half an inch left subtracts 35", {500, 1000}, {400, 1000}, -35.f},
        {"resting near the left edge turns left 120 degrees a second", {50, 1000}, {50, 1000}, -4.f},
        {"resting near the right edge turns right", {950, 1000}, {950, 1000}, 4.f},
        {"exactly on the zone boundary steers normally", {100, 1000}, {100, 1000}, 0.f},
    };
    for (const auto& c : cases) {
        StartWithFinger(c.start);
        const float before = player->TargetRotation();
        Input().FingerMove(0, c.move);
        world.Step(Frame);
        EXPECT_NEAR(player->TargetRotation() - before, c.targetRotationChange, 1e-3f) << c.name;
        // Lifting finger 0 lets the next case press it again as a new touch.
        Input().FingerUp(0, c.move);
        world.Step(Frame);
    }
}

TEST_F(PlayerTest, HeightFollowsVerticalSlidesWithinItsLimits) {
    StartWithFinger({500, 1000});
    // 900 pixels are 4.5 inches of slide, meant to overshoot the limit so that the clamp decides
    // the result. Screen y grows upwards here.
    Input().FingerMove(0, {500, 1900}); // far up
    world.Step(Frame);
    EXPECT_FLOAT_EQ(player->TargetY(), Game::GameConstants::PlayerMaxY);
    Input().FingerMove(0, {500, 10}); // far down
    world.Step(Frame);
    EXPECT_FLOAT_EQ(player->TargetY(), Game::GameConstants::PlayerMinY);
}

TEST_F(PlayerTest, SpeedTargetDropsWhileHeadingIsStillToTurn) {
    StartWithFinger({500, 1000});
    EXPECT_FLOAT_EQ(player->TargetSpeed(), 3.f) << "a touch sets the top speed";
    Input().FingerMove(0, {500, 1000 + 1}); // no turn outstanding
    world.Step(Frame);
    EXPECT_FLOAT_EQ(player->TargetSpeed(), 3.f);
    // Turn 10 degrees more than the heading has caught up with: 5 / 10 = 0.5.
    const float outstanding = player->TargetRotation() - player->CurrentRotation();
    // Solves outstanding + dx / ScreenDpi * 70 = 10 for dx. With nothing outstanding that is 10 /
    // 70 * 200, about 28.6 pixels.
    const float dx = (10.f - outstanding) / 70.f * ScreenDpi;
    Input().FingerMove(0, {500 + dx, 1001});
    world.Step(Frame);
    EXPECT_NEAR(player->TargetSpeed(), 0.5f, 1e-3f);
}

TEST_F(PlayerTest, InsideAnItemsTriggerWithTheFingerUpTheHeadingTurnsTowardsIt) {
    StartWithFinger({500, 1000});
    // With the finger still down the touch would steer, so it is lifted before the item's trigger
    // is reported.
    Input().FingerUp(0, {500, 1000});
    world.Step(Frame);
    auto& item = Engine::GameObject::Create("Item");
    // Seen from the origin, a point on the positive x axis has a heading of 90. Starting from 0,
    // one frame turns 5 % of that arc, 4.5 degrees.
    item.GetTransform().SetPosition({10, 1, 0}); // 90 degrees to the right
    steal->ItemTriggerState(true, item.GetTransform());
    const float before = player->CurrentRotation();
    world.Step(Frame);
    // Lerp towards the target first (no outstanding turn), then 5 % of the arc.
    EXPECT_NEAR(player->CurrentRotation() - before, Engine::Math::DeltaAngle(before, 90.f) * 0.05f, 1e-3f);
}

TEST_F(PlayerTest, AfterAStealTheHandWaitsForANewTouchAndTheLastStealCompletesOnce) {
    // Two items, so the first steal leaves one and the second ends the level. StartWithFinger
    // would start with one.
    StartLevel(2);
    Input().FingerDown(0, {500, 1000});
    world.Step(Frame);
    player->LevelStarted();
    int completed = 0;
    player->Completed += [&] { ++completed; };

    steal->StealStarted.SafeInvoke(nullptr);
    EXPECT_FALSE(player->IsActive());
    steal->StealEnded.SafeInvoke(Game::Level::ItemType::Laptop);
    EXPECT_TRUE(player->IsActive());
    EXPECT_FALSE(player->TouchActive()) << "the finger kept down through the steal does not steer";
    // The finger is the one held since before the steal, so its movement must leave the target
    // speed at 0.
    Input().FingerMove(0, {600, 1000});
    world.Step(Frame);
    EXPECT_FLOAT_EQ(player->TargetSpeed(), 0.f);

    steal->StealStarted.SafeInvoke(nullptr);
    steal->StealEnded.SafeInvoke(Game::Level::ItemType::Trophy);
    EXPECT_FALSE(player->IsActive()) << "no item remains: the level ended";
    // Touches after the end have no effect.
    Input().FingerUp(0, {600, 1000});
    world.Step(Frame);
    Input().FingerDown(0, {500, 1000});
    world.Step(Frame);
    EXPECT_FALSE(player->TouchActive());
    Frames(56); // 2 s after the last steal: 60 frames, two of them stepped above
    EXPECT_EQ(completed, 0);
    // Frames 59 and 60 after the last steal; at 58, about 1.93 s, Completed must not have been
    // raised yet.
    Frames(2);
    EXPECT_EQ(completed, 1);
    // A further second covers both the hiding of the hand and a possible second Completed.
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(player->Hand()->ActiveSelf()) << "the hand is hidden 0.2 s after Completed";
}

} // namespace
