/*
 * Checks which layers meet under the game's collision matrix, using overlapping boxes, two trigger
 * spheres and a moving character. The triggers write what they hear into one shared list, so any
 * unwanted pair would appear there as an extra line.
 */
#include "gameplay/GameConstants.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Physics.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Game::GameConstants;

class TriggerNotes : public Component {
public:
    // Keeps a pointer to the caller's list, which must outlive the component.
    explicit TriggerNotes(std::vector<std::string>& lines) : _lines(&lines) {}
    void OnTriggerEnter(Collider& other) override {
        _lines->push_back(GetGameObject().Name() + " " + other.GetGameObject().Name());
    }

private:
    std::vector<std::string>* _lines;
};

GameObject& Box(const char* name, int layer, Vector3 at, Vector3 size) {
    auto& go = GameObject::Create(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
}

GameObject& KinematicTrigger(const char* name, int layer, Vector3 at, float radius) {
    auto& go = GameObject::Create(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    // Kinematic, so the volume stays where it is placed instead of falling.
    go.AddComponent<Rigidbody>().SetKinematic(true);
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(radius);
    return go;
}

// An item's volume sits in a wall, on an obstacle and on the floor, and the
// player's steal trigger reaches it: only the steal pair may be heard, and the
// player's body still meets the wall.
TEST(CollisionMatrixTest, ItemVolumesHearOnlyTheStealTriggerAndTheBodyStillMeetsWalls) {
    GameConstants::Initialize();
    World world;
    // Applied to this world's physics before any collider exists, so the first step already
    // follows it.
    GameConstants::ApplyCollisionMatrix(world.Extension<PhysicsWorld>());
    std::vector<std::string> heard;
    Box("Floor", Layers::Default, {0, -0.1f, 0}, {20, 0.2f, 20});
    Box("Wall", GameConstants::WallLayer, {1.f, 1, 0}, {0.2f, 2, 6});
    Box("Obstacle", GameConstants::ObstacleLayer, {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
    // Reaches x = 1.3 and y = -0.3, so it overlaps the wall, whose near face is at x = 0.9, and
    // the floor, whose top is at y = 0.
    KinematicTrigger("Item", GameConstants::ItemTriggerLayer, {0.5f, 0.5f, 0}, 0.8f)
        .AddComponent<TriggerNotes>(heard);
    // The centres are about 0.58 apart and the radii add up to 1.1, so the two triggers overlap
    // from the start.
    KinematicTrigger("Steal", GameConstants::PlayerTriggerLayer, {0.f, 0.8f, 0}, 0.3f)
        .AddComponent<TriggerNotes>(heard);
    auto& player = GameObject::Create("Player");
    player.SetLayer(GameConstants::PlayerLayer);
    // At z = 2 the path misses the obstacle and the item but still meets the wall, which spans z =
    // -3 to 3.
    player.GetTransform().SetPosition({-1.f, 1.f, 2.f});
    auto& body = player.AddComponent<CharacterController>();
    body.SetRadius(0.22f);
    body.SetHeight(0.5f);

    for (int i = 0; i < 30; ++i) {
        body.Move({0.1f, 0.f, 0.f}); // three units towards the wall at x = 1
        world.Step(1.f / 30.f);
    }
    // Sorted because the order in which the two sides are told is not part of the test.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"Item Steal", "Steal Item"}));
    // The near face at 0.9 less 0.2 gives 0.7. With a radius of 0.22 the centre should stop near
    // 0.68; without the wall it would reach x = 2.
    EXPECT_LT(player.GetTransform().Position().x, 1.f - 0.1f - 0.2f) << "the wall must still stop the player";
}

} // namespace
