/*
 * Steps a small physics world and compares the positions and velocities of rigidbodies with values
 * worked out by hand. MakeCrate supplies a box collider with a body, and the tests then mix setter
 * calls with world steps, since motion shows only after a step. The exact numbers rest on a frame
 * of 1/30 s, so another kFrame would need new expectations.
 */
#include "PhysicsTestSupport.h"

using namespace Engine;
using namespace PhysicsTest;

namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    Rigidbody& MakeCrate(Vector3 position, bool kinematic) {
        auto& go = GameObject::Create("Crate");
        go.GetTransform().SetPosition(position);
        go.AddComponent<BoxCollider>();
        auto& body = go.AddComponent<Rigidbody>();
        body.SetKinematic(kinematic);
        return body;
    }
};

TEST_F(RigidbodyTest, SwitchedFromKinematicToDynamicFallsAndComesToRestOnTheFloor) {
    MakeFloor();
    Rigidbody& crate = MakeCrate({0, 3, 0}, true);
    Transform& t = crate.GetTransform();
    StepFrames(20);
    EXPECT_FLOAT_EQ(t.Position().y, 3.f) << "a kinematic body stays where its transform is";

    crate.SetKinematic(false);
    world.Step(kFrame);
    EXPECT_LT(t.Position().y, 3.f);
    // Falling 2.5 units takes about 0.7 s, some 21 frames, so 120 leave ample time to settle. The
    // centre then rests half a crate above the floor, at 0.5.
    StepFrames(120);
    EXPECT_NEAR(t.Position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(crate.Velocity()), 0.05f);
    // At rest, upright: it fell flat.
    EXPECT_NEAR(std::fabs(glm::dot(t.Up(), Math::Up)), 1.f, 1e-3f);
}

TEST_F(RigidbodyTest, FallFollowsGravityStepByStep) {
    Rigidbody& crate = MakeCrate({0, 10, 0}, false);
    world.Step(kFrame);
    // One semi-implicit Euler step: v = g dt, then y -= v dt.
    EXPECT_NEAR(crate.GetTransform().Position().y, 10.f - 9.81f * kFrame * kFrame, 1e-4f);
    EXPECT_NEAR(crate.Velocity().y, -9.81f * kFrame, 1e-4f);
    // With gravity gone, this step must cover the same 0.0109 units as the first one, which shows
    // that velocity carries over between steps.
    PhysicsOf().SetGravity({0, 0, 0});
    const float y = crate.GetTransform().Position().y;
    world.Step(kFrame);
    EXPECT_NEAR(crate.GetTransform().Position().y, y - 9.81f * kFrame * kFrame, 1e-4f) << "velocity kept";
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsParentAndPushesDynamicBodies) {
    auto& hand = GameObject::Create("Hand");
    Rigidbody& held = MakeCrate({0, 1, 0}, true);
    held.GetTransform().SetParent(&hand.GetTransform());
    Rigidbody& ball = MakeCrate({2, 1, 0}, false);
    ball.SetUseGravity(false);
    world.Step(kFrame);
    // The hand ends at x = 1.5 and carries the held crate along. Their faces meet at x = 1.5 once
    // the hand reaches 1.0, so the last five steps push the other crate from 2 towards 2.5.
    for (int i = 0; i < 15; ++i) {
        hand.GetTransform().SetPosition({0.1f * float(i + 1), 0, 0});
        world.Step(kFrame);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{-5, 1, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.collider->AttachedRigidbody(), &held);
    EXPECT_NEAR(hit.point.x, 1.5f - 0.5f, 1e-3f);
    EXPECT_GT(ball.GetTransform().Position().x, 2.4f) << "the moving kinematic body pushed the crate";
    EXPECT_GT(ball.Velocity().x, 0.f);
}

TEST_F(RigidbodyTest, TeleportKeepsVelocityAndDisablingMakesTheColliderStatic) {
    Rigidbody& crate = MakeCrate({0, 0, 0}, false);
    crate.SetUseGravity(false);
    crate.SetVelocity({3, 0, 0});
    world.Step(kFrame);
    EXPECT_NEAR(crate.GetTransform().Position().x, 0.1f, 1e-4f);
    crate.GetTransform().SetPosition({10, 0, 0});
    world.Step(kFrame);
    // 10 + 3 / 30 = 10.1: the step starts from the new place with the old velocity, and the jump
    // itself adds none.
    EXPECT_NEAR(crate.GetTransform().Position().x, 10.1f, 1e-4f);

    crate.SetEnabled(false);
    StepFrames(3);
    EXPECT_NEAR(crate.GetTransform().Position().x, 10.1f, 1e-4f) << "no longer simulated";
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Ray{{10.1f, 5, 0}, {0, -1, 0}}, hit))
        << "its collider stays, as a static one";
    EXPECT_EQ(hit.collider->AttachedRigidbody(), nullptr);

    crate.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_NEAR(crate.GetTransform().Position().x, 10.2f, 1e-4f) << "the velocity survived the pause";
}

TEST_F(RigidbodyTest, ImpulsesAndForcesUseTheMass) {
    Rigidbody& crate = MakeCrate({0, 0, 0}, false);
    crate.SetUseGravity(false);
    crate.SetMass(2.f);
    world.Step(kFrame);
    crate.AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2, while VelocityChange below adds its full 3.
    // Both show at once, without a step.
    EXPECT_NEAR(crate.Velocity().x, 2.f, 1e-4f);
    crate.AddForce({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(crate.Velocity().y, 3.f, 1e-4f);
    crate.SetKinematic(true);
    EXPECT_EQ(crate.Velocity(), Vector3(0.f));
}

TEST_F(RigidbodyTest, DynamicBodiesSleepOnceAtRest) {
    MakeFloor();
    Rigidbody& crate = MakeCrate({0, 0.5f, 0}, false);
    StepFrames(150);
    EXPECT_TRUE(crate.IsSleeping());
    crate.WakeUp();
    EXPECT_FALSE(crate.IsSleeping());
}

} // namespace
