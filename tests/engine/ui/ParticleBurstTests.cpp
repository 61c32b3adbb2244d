/*
 * Emits bursts of pooled UI particles and steps the world in frames of 1/30 s to check their
 * flight, fading, return to the pool and random source. The particles are children of the burst's
 * own object: a live one is an active child, so the tests read positions and alphas straight from
 * the hierarchy. Settings with equal minimum and maximum take the chance out of a burst and let
 * its path be worked out by hand.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/ParticleBurst.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

class ParticleBurstTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::Set(1080, 1920, 0.f); }
    ParticleBurst& MakeBurst() {
        Canvas& canvas = CreateCanvas(world, "c");
        GameObject& area = CreateElement("Area", canvas.GetGameObject());
        area.GetComponent<RectTransform>()->Stretch();
        return area.AddComponent<ParticleBurst>();
    }
    // Pooled particles that are not in flight stay on as inactive children and are skipped here.
    // The order is that of the children, which lets two bursts be compared element by element.
    std::vector<Vector2> Positions(ParticleBurst& burst) {
        std::vector<Vector2> out;
        for (Transform* child : burst.GetTransform().Children())
            if (child->GetGameObject().ActiveSelf())
                out.push_back(child->GetGameObject().GetComponent<RectTransform>()->AnchoredPosition());
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.f / 30.f);
    }
    World world;
};

TEST_F(ParticleBurstTest, ParticlesFlyFallFadeAndEndWithinTheirLifetime) {
    ParticleBurst& burst = MakeBurst();
    ParticleSettings s;
    s.count = 20;
    s.angleMin = s.angleMax = 90.f; // straight up
    s.speedMin = s.speedMax = 600.f;
    s.lifetimeMin = s.lifetimeMax = 1.f;
    s.gravity = -1200.f;
    s.drag = 0.f;
    s.fadeStart = 0.5f;
    burst.Emit({500.f, 300.f}, s);
    EXPECT_EQ(burst.LiveCount(), 20);
    Frames(15); // half a second: risen 600·0.5 − 600·0.25 = 150 units, at the top of the arc
    for (Vector2 p : Positions(burst)) {
        EXPECT_NEAR(p.x, 500.f, 1e-3f);
        // Moving in steps strays from the exact curve: over 15 frames it ends at 440 if gravity is
        // applied before each move and at 460 if after, so 12 covers both.
        EXPECT_NEAR(p.y, 450.f, 12.f);
    }
    Frames(9); // 0.8 s: fading
    for (Transform* child : burst.GetTransform().Children()) {
        if (child->GetGameObject().ActiveSelf()) {
            // The fade runs from 0.5 s to 1 s, so at 0.8 s what is left is (1 − 0.8) / (1 − 0.5) =
            // 0.4.
            EXPECT_NEAR(child->GetGameObject().GetComponent<Image>()->Alpha(), 0.4f, 0.05f);
        }
    }
    // This makes 31 frames, one more than the 30 of the lifetime, so rounding in the summed steps
    // cannot leave a particle alive.
    Frames(7);
    EXPECT_EQ(burst.LiveCount(), 0);
    EXPECT_TRUE(Positions(burst).empty()) << "every particle went back to the pool";
}

TEST_F(ParticleBurstTest, ThePoolGrowsToTheLargestBurstAndBurstsDrawFromTheirOwnGenerator) {
    ParticleBurst& burst = MakeBurst();
    burst.Reserve(8);
    EXPECT_EQ(burst.GetTransform().ChildCount(), 8u);
    ParticleSettings s;
    s.count = 30;
    // The number the seed gives first is noted and the seed set again; if Emit drew from the
    // shared generator, the next draw would no longer match it.
    Random::Seed(11);
    const std::uint64_t next = Random::Next();
    Random::Seed(11);
    burst.Emit({100.f, 100.f}, s);
    EXPECT_EQ(Random::Next(), next) << "the game's random sequence is untouched";
    const std::size_t grown = burst.GetTransform().ChildCount();
    EXPECT_GE(grown, 30u);
    Frames(60);
    // Reuse can be judged only once every particle is back, since a burst on top of live ones
    // might rightly need more children.
    ASSERT_EQ(burst.LiveCount(), 0);
    burst.Emit({100.f, 100.f}, s);
    EXPECT_EQ(burst.GetTransform().ChildCount(), grown) << "a burst of the same size reuses the pool";

    // The same seed flings the same burst.
    ParticleBurst& twin = MakeBurst();
    ParticleBurst& again = MakeBurst();
    // The seeds are set before either Emit, and both bursts then go through the same five frames,
    // so the positions must be exactly equal, with no tolerance.
    twin.Seed = again.Seed = 42;
    twin.Emit({0.f, 0.f}, s);
    again.Emit({0.f, 0.f}, s);
    Frames(5);
    EXPECT_EQ(Positions(twin), Positions(again));
}

} // namespace
