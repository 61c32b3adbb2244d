#include "PhysicsTestSupport.h"

#include <Engine/Core/Log.h>

using namespace Engine;
using namespace PhysicsTest;

namespace {

// Moves its object's controller by `motion` every Update, as the game's player does.
class Driver : public Component {
public:
    Vector3 motion{0.f};
    std::vector<Vector3> positions; // after each Move

protected:
    void Update() override {
        GetGameObject().GetComponent<CharacterController>()->Move(motion);
        positions.push_back(GetTransform().Position());
    }
};

class CharacterControllerTest : public PhysicsFixture {};

// A wall whose near face is at x = 1.8, long along z.
constexpr float kWallFace = 1.8f;

TEST_F(CharacterControllerTest, DrivenIntoWallSlidesAlongItAndNeverPassesThrough) {
    MakeBox("Wall", {2.f, 1.f, 0.f}, {0.4f, 4.f, 40.f});
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    auto& driver = cc.GetGameObject().AddComponent<Driver>();
    driver.motion = {0.2f, 0.f, 0.1f};
    StepFrames(60);

    const float limit = kWallFace - cc.Radius();
    for (const Vector3& p : driver.positions)
        ASSERT_LE(p.x, limit + 1e-4f) << "the capsule entered the wall";
    const Vector3 end = cc.GetTransform().Position();
    // Kept at the skin width from the wall, and slid along it by the motion's full z part.
    EXPECT_NEAR(end.x, limit - cc.SkinWidth(), 0.01f);
    EXPECT_NEAR(end.z, 60 * 0.1f, 0.1f);
    EXPECT_NEAR(end.y, 1.f, 1e-3f);
    EXPECT_TRUE(HasFlag(cc.LastFlags(), CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, OneLongMoveStopsAtTheWall) {
    MakeBox("Wall", {2.f, 1.f, 0.f}, {0.4f, 4.f, 40.f});
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    world.Step(kFrame);
    const CollisionFlags flags = cc.Move({25.f, 0.f, 0.f});
    EXPECT_NEAR(cc.GetTransform().Position().x, kWallFace - cc.Radius() - cc.SkinWidth(), 0.01f);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
}

TEST_F(CharacterControllerTest, CornerStopsWithoutJitter) {
    // Two walls meeting at a corner in front of the capsule.
    MakeBox("WallX", {2.f, 1.f, 0.f}, {0.4f, 4.f, 10.f});
    MakeBox("WallZ", {0.f, 1.f, 2.f}, {10.f, 4.f, 0.4f});
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    auto& driver = cc.GetGameObject().AddComponent<Driver>();
    driver.motion = {0.15f, 0.f, 0.15f};
    StepFrames(40);
    const Vector3 end = cc.GetTransform().Position();
    EXPECT_NEAR(end.x, kWallFace - 0.5f - cc.SkinWidth(), 0.02f);
    EXPECT_NEAR(end.z, kWallFace - 0.5f - cc.SkinWidth(), 0.02f);
    const Vector3 before = driver.positions[driver.positions.size() - 2];
    EXPECT_LT(glm::length(end - before), 1e-3f) << "the capsule kept moving in the corner";
}

struct StepCase {
    float height; // of the ledge in the way
    bool climbs;
};

class CharacterStepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CharacterStepTest, ClimbsLedgesUpToTheStepOffset) {
    const StepCase c = GetParam();
    MakeFloor();
    MakeBox("Ledge", {3.f, c.height * 0.5f, 0.f}, {2.f, c.height, 4.f});
    auto& cc = MakeCharacter("Player", {0, 1.08f, 0});
    auto& driver = cc.GetGameObject().AddComponent<Driver>();
    driver.motion = {0.1f, -0.2f, 0.f}; // forward, with a pull down like gravity
    StepFrames(30);
    const Vector3 end = cc.GetTransform().Position();
    if (c.climbs) {
        EXPECT_NEAR(end.x, 3.f, 0.05f);
        EXPECT_NEAR(end.y - cc.Height() * 0.5f, c.height + cc.SkinWidth(), 0.02f)
            << "not standing on the ledge";
    } else {
        // Stopped in front of the ledge (its rounded bottom may come closer than the skin
        // to the ledge's edge, never into it) and still on the floor.
        EXPECT_LE(end.x, 2.f - cc.Radius() + 1e-3f);
        EXPECT_GT(end.x, 2.f - cc.Radius() - cc.SkinWidth() - 0.02f);
        EXPECT_NEAR(end.y - cc.Height() * 0.5f, cc.SkinWidth(), 0.02f);
    }
    EXPECT_TRUE(cc.IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Ledges, CharacterStepTest,
                         ::testing::Values(StepCase{0.2f, true}, StepCase{0.29f, true}, StepCase{0.5f, false},
                                           StepCase{1.5f, false}));

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMoveAndSaysWhy) {
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    world.Step(kFrame);
    cc.SetEnabled(false);
    ScopedLogCapture log;
    EXPECT_EQ(cc.Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(cc.GetTransform().Position(), Vector3(0, 1, 0));
    EXPECT_TRUE(log.Contains("disabled"));
    // Placing a disabled controller by its transform is how the game teleports it.
    cc.GetTransform().SetPosition({5, 1, 0});
    cc.SetEnabled(true);
    cc.Move({0.1f, 0, 0});
    EXPECT_NEAR(cc.GetTransform().Position().x, 5.1f, 1e-4f);
}

TEST_F(CharacterControllerTest, IsPushedOutOfAnObstacleThatMovedIntoIt) {
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    auto& crate = GameObject::Create("Crate");
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    crate.GetTransform().SetPosition({3, 1, 0});
    world.Step(kFrame);
    crate.GetTransform().SetPosition({0.7f, 1, 0}); // its face at x = 0.2, 0.3 into the capsule
    world.Step(kFrame);
    cc.Move({0, 0, 0.01f});
    EXPECT_LE(cc.GetTransform().Position().x, 0.2f - cc.Radius() + 1e-3f);
    EXPECT_GT(cc.GetTransform().Position().x, 0.2f - cc.Radius() - 0.05f);
}

TEST_F(CharacterControllerTest, IgnoresLayersTheMatrixSeparatesAndItsOwnChildren) {
    const int wall = Layers::NameToLayer("Wall");
    MakeBox("Wall", {2.f, 1.f, 0.f}, {0.4f, 4.f, 40.f}, wall);
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    // A solid child (a held prop, say) must not stop its own controller.
    auto& prop = GameObject::Create("Prop", &cc.GetTransform());
    prop.GetTransform().SetLocalPosition({0.8f, 0, 0});
    prop.AddComponent<BoxCollider>().SetSize(Vector3(0.3f));
    PhysicsOf().SetLayerCollision(Layers::Default, wall, false);
    world.Step(kFrame);
    cc.Move({4.f, 0, 0});
    EXPECT_NEAR(cc.GetTransform().Position().x, 4.f, 1e-4f);

    PhysicsOf().SetLayerCollision(Layers::Default, wall, true);
    cc.GetTransform().SetPosition({0, 1, 0});
    cc.Move({4.f, 0, 0});
    EXPECT_LT(cc.GetTransform().Position().x, kWallFace);
}

TEST_F(CharacterControllerTest, BlocksFallingBodies) {
    auto& cc = MakeCharacter("Player", {0, 1, 0});
    auto& crate = GameObject::Create("Crate");
    crate.GetTransform().SetPosition({0, 3, 0});
    crate.AddComponent<BoxCollider>().SetSize(Vector3(0.5f));
    crate.AddComponent<Rigidbody>();
    StepFrames(60);
    // Resting on top of the capsule (its top at y = 2), not fallen through it.
    EXPECT_NEAR(crate.GetTransform().Position().y, 2.25f, 0.1f);
    (void)cc;
}

} // namespace
