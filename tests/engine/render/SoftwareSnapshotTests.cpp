// Pictures drawn on the CPU: where a model lands, its shading, the ink line,
// and what is left out (hidden objects, disabled renderers).

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <Engine/Render/SoftwareSnapshot.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Render;

namespace {

struct Pixel {
    int r, g, b, a;
};
Pixel At(const SpritePixels& p, int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
}

class Snapshots : public ::testing::Test {
protected:
    Snapshots() {
        root = &world.CreateGameObject("Root");
        // A red cube, 0.5 m, left of the centre; a blue one behind it, right of the centre.
        red = &world.CreateGameObject("Red", &root->GetTransform());
        red->GetTransform().SetLocalPosition({-0.3f, 0.f, 0.f});
        red->AddComponent<MeshRenderer>(Primitives::Box({0.5f, 0.5f, 0.5f}), Material::Unlit(Color(1, 0, 0)));
        blue = &world.CreateGameObject("Blue", &root->GetTransform());
        blue->GetTransform().SetLocalPosition({0.3f, 0.f, 1.f});
        blue->AddComponent<MeshRenderer>(Primitives::Box({0.5f, 0.5f, 0.5f}),
                                         Material::Unlit(Color(0, 0, 1)));
        // Looking along +Z from 2 m in front, 2 m of view from bottom to top.
        settings.width = settings.height = 64;
        settings.eye = {0.f, 0.f, -2.f};
        settings.viewHeight = 2.f;
        settings.inkWidth = 0.f;
    }
    World world;
    GameObject *root = nullptr, *red = nullptr, *blue = nullptr;
    SnapshotSettings settings;
};

TEST_F(Snapshots, ModelsLandWhereTheCameraSeesThemOnATransparentBackground) {
    const SpritePixels p = Snapshot(root->GetTransform(), settings);
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.rgba.size(), 64u * 64u * 4u);
    // 32 pixels a metre: the red cube spans x = 32 + 32 × (−0.55 .. −0.05).
    const Pixel left = At(p, 22, 32), right = At(p, 42, 32), corner = At(p, 2, 2);
    EXPECT_EQ(left.a, 255);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 40);
    EXPECT_EQ(right.a, 255);
    EXPECT_GT(right.b, 200);
    EXPECT_EQ(corner.a, 0);
    // The picture's top row is the view's top: nothing above the cubes.
    EXPECT_EQ(At(p, 22, 3).a, 0);
}

TEST_F(Snapshots, NearerSurfacesHideFartherOnes) {
    // Straight behind the red one and twice its size: it shows only round it.
    blue->GetTransform().SetLocalPosition({-0.3f, 0.f, 1.f});
    blue->GetTransform().SetLocalScale(Vector3(2.f));
    const SpritePixels p = Snapshot(root->GetTransform(), settings);
    const Pixel middle = At(p, 22, 32), rim = At(p, 22, 18);
    EXPECT_GT(middle.r, 200) << "the red cube is in front";
    EXPECT_GT(rim.b, 200) << "the bigger blue cube shows round it";
}

TEST_F(Snapshots, HiddenObjectsAndDisabledRenderersAreLeftOut) {
    red->SetActive(false);
    blue->GetComponent<MeshRenderer>()->SetEnabled(false);
    const SpritePixels p = Snapshot(root->GetTransform(), settings);
    int drawn = 0;
    for (std::size_t i = 3; i < p.rgba.size(); i += 4)
        drawn += p.rgba[i] > 0;
    EXPECT_EQ(drawn, 0);
}

TEST_F(Snapshots, TheInkLineRingsTheSilhouetteOutside) {
    blue->SetActive(false);
    settings.inkWidth = 2.f;
    settings.ink = Color(0.f, 1.f, 0.f);
    const SpritePixels p = Snapshot(root->GetTransform(), settings);
    // The red cube's left edge is at x = 14.4: the line lies just outside it, red inside.
    const Pixel line = At(p, 13, 32), inside = At(p, 18, 32), away = At(p, 8, 32);
    EXPECT_GT(line.g, 150);
    EXPECT_GT(line.a, 100);
    EXPECT_GT(inside.r, 200);
    EXPECT_LT(inside.g, 40);
    EXPECT_EQ(away.a, 0);
}

TEST_F(Snapshots, LitSurfacesFacingTheSunAreBrighterThanThoseTurnedAway) {
    red->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Lit(Color(0.8f, 0.8f, 0.8f)));
    blue->SetActive(false);
    settings.lighting.direction = {0.f, 0.f, 1.f}; // shining the way the camera looks: the front is lit
    const Pixel front = At(Snapshot(root->GetTransform(), settings), 22, 32);
    settings.lighting.direction = {0.f, 0.f, -1.f}; // from behind
    const Pixel back = At(Snapshot(root->GetTransform(), settings), 22, 32);
    EXPECT_GT(front.r, back.r + 40);
}

} // namespace
