// The camera registry follows what a scan of the world would find: active and
// enabled cameras, oldest first, none whose object waits to be destroyed.

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Engine;

std::vector<Camera*> Live(World& world) {
    std::vector<Camera*> out;
    if (const auto* registry = world.FindExtension<CameraRegistry>())
        registry->Live(out);
    return out;
}

TEST(CameraRegistryTest, FollowsEnableDisableAndDestroyInCreationOrder) {
    World world;
    auto& a = GameObject::Create("A").AddComponent<Camera>();
    auto& b = GameObject::Create("B").AddComponent<Camera>();
    auto& c = GameObject::Create("C").AddComponent<Camera>();
    EXPECT_EQ(Live(world), (std::vector<Camera*>{&a, &b, &c}));
    EXPECT_EQ(Camera::Main(), &a);

    a.SetEnabled(false);
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(Live(world), (std::vector<Camera*>{&c}));
    EXPECT_EQ(Camera::Main(), &c);

    b.GetGameObject().SetActive(true); // back in its place, not at the end
    a.SetEnabled(true);
    EXPECT_EQ(Live(world), (std::vector<Camera*>{&a, &b, &c}));

    a.IsMain = false;
    EXPECT_EQ(Camera::Main(), &b);

    Engine::Destroy(b.GetGameObject()); // gone from the queries at once, from the list at the frame's end
    EXPECT_EQ(Live(world), (std::vector<Camera*>{&a, &c}));
    EXPECT_EQ(Camera::Main(), &c);
    world.Step(1.f / 30.f);
    EXPECT_EQ(world.Extension<CameraRegistry>().All(), (std::vector<Camera*>{&a, &c}));
}

} // namespace
