/*
 * Tests how the camera controller clears the view from the follow camera to a hand, and how it
 * switches cameras, blends and shakes. The fixture places the camera, three walls and the hand in
 * one line, and the tests step frames and count hidden walls. Hiding starts only after a run of
 * skipped frames, so tests that need hidden walls first step past it.
 */
#include "gameplay/CameraController.h"
#include "gameplay/GameConstants.h"
#include "gameplay/Wall.h"

#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <gtest/gtest.h>

namespace {

using Game::Components::CameraController;
using Game::Components::Wall;

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        // Comes first because MakeWall reads the wall layer from these constants.
        Game::GameConstants::Initialize();
        // Set up as a scene would be: everything in place before Awake.
        Engine::World::LifecycleBatch batch(world);
        auto& hand = Engine::GameObject::Create("Hand");
        // At the same height as the follow camera at z = 0, so the line between them passes
        // through the walls at z = 3, 5 and 7.
        hand.GetTransform().SetPosition({0, 1, 10});
        auto& follow = Engine::GameObject::Create("Follow");
        follow.GetTransform().SetPosition({0, 1, 0});
        followCam = &follow.AddComponent<Engine::VirtualCamera>();
        auto& shop = Engine::GameObject::Create("Shop");
        shopCam = &shop.AddComponent<Engine::VirtualCamera>();
        auto& cameraObject = Engine::GameObject::Create("Camera");
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<Engine::CameraBrain>();
        controller = &cameraObject.AddComponent<CameraController>();
        controller->SetUp(*followCam, *shopCam, hand.GetTransform(), nullptr, camera);
        // Nearest first: walls[0] is closest to the camera and walls[2] farthest, an order the
        // tests rely on.
        for (float z : {3.f, 5.f, 7.f})
            walls.push_back(&MakeWall(z));
    }
    // The override belongs to the class and not to this world, so it would otherwise carry over
    // into the next test.
    ~CameraControllerTest() override { Engine::CameraBrain::ClearBlendOverride(); }

    Wall& MakeWall(float z) {
        auto& go = Engine::GameObject::Create("Wall");
        go.SetLayer(Game::GameConstants::WallLayer);
        go.GetTransform().SetPosition({0, 1, z});
        go.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box({4, 3, 0.2f}),
                                                      Engine::Render::Material::Lit(Engine::Color::White()));
        go.AddComponent<Engine::BoxCollider>().SetSize({4, 3, 0.2f});
        // Added last, when the renderer and collider are already on the object.
        return go.AddComponent<Wall>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.f / 30.f);
    }
    int Hidden() const {
        int n = 0;
        for (Wall* w : walls)
            n += w->IsShown() ? 0 : 1;
        return n;
    }

    // Declared before the pointers and owner of what they point to; the fixture deletes none of
    // the objects itself.
    Engine::World world;
    Engine::VirtualCamera* followCam = nullptr;
    Engine::VirtualCamera* shopCam = nullptr;
    CameraController* controller = nullptr;
    std::vector<Wall*> walls;
};

TEST_F(CameraControllerTest, TheTwoNearestWallsInTheWayAreHiddenFromTheFifteenthFrame) {
    Frames(13);
    EXPECT_EQ(Hidden(), 0) << "the first 14 frames with the follow camera on are skipped";
    // 13 + 2 = 15 frames, the first one past the 14 that are skipped.
    Frames(2);
    EXPECT_EQ(Hidden(), 2);
    EXPECT_TRUE(walls[2]->IsShown()) << "only two hits are collected: the farthest wall stays";
}

TEST_F(CameraControllerTest, OtherViewsShowEveryWallAndTheFollowViewHidesThemAgain) {
    Frames(16);
    ASSERT_EQ(Hidden(), 2);
    controller->ActivateShopCam();
    // No frame runs in between: the switch itself shows the walls again.
    EXPECT_EQ(Hidden(), 0);
    Frames(3);
    EXPECT_EQ(Hidden(), 0);
    controller->ActivateFollowCam(Engine::BlendStyle::EaseInOut);
    // One frame is enough, so the 14-frame wait is not repeated when the follow view returns.
    Frames(1);
    EXPECT_EQ(Hidden(), 2);
}

TEST_F(CameraControllerTest, ACutBlendsInNoTimeAndEaseInOutForTheGivenTime) {
    // Activates the shop camera, then asks for the blend from follow to shop. The default passed
    // in, linear over 2 s, differs from every expected result, so a default that came through
    // unchanged would show.
    const auto blend = [&](Engine::BlendStyle style, float duration) {
        controller->Activate(shopCam, {}, style, duration);
        return controller->BlendOverride(followCam, shopCam,
                                         Engine::CameraBlend{Engine::BlendStyle::Linear, 2.f});
    };
    // A cut ignores the 0.7 s it is given.
    EXPECT_EQ(blend(Engine::BlendStyle::Cut, 0.7f).time, 0.f);
    const auto ease = blend(Engine::BlendStyle::EaseInOut, 0.3f);
    EXPECT_EQ(ease.style, Engine::BlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(ease.time, 0.3f);
}

TEST_F(CameraControllerTest, ATransparentWallTurnsSeeThroughInsteadOfVanishing) {
    auto& go = walls[0]->GetGameObject();
    auto opaque = Engine::Render::Material::Lit(Engine::Color::White());
    auto see = Engine::Render::Material::Transparent(Engine::Color(1, 1, 1, 0.3f));
    // Removes only the Wall component; its object stays and gets the transparent kind. The pointer
    // in walls is replaced below, so the destroyed component is not read again.
    Engine::Destroy(walls[0]);
    auto& transparent = go.AddComponent<Game::Components::TransparentWall>();
    transparent.SetMaterials(opaque, see);
    walls[0] = &transparent;
    Frames(16);
    auto* renderer = go.GetComponent<Engine::Render::MeshRenderer>();
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(renderer->SharedMaterial(), see);
}

TEST_F(CameraControllerTest, ShakeRestartsFromRest) {
    auto& target = Engine::GameObject::Create("Target").GetTransform();
    CameraController::Shake(target);
    Frames(2);
    EXPECT_NE(target.LocalPosition(), Engine::Vector3(0.f));
    // The second shake puts the target back at once, before any frame. Otherwise the offset left
    // by the first would become its new rest position.
    CameraController::Shake(target);
    EXPECT_EQ(target.LocalPosition(), Engine::Vector3(0.f));
    // Seven frames, about 0.23 s, are enough for the shake to end and return to rest.
    Frames(7);
    EXPECT_NEAR(glm::length(target.LocalPosition()), 0.f, 1e-5f);
}

} // namespace
