/*
 * Checks when the idle hand points at an item, which item it picks and how the gesture ends. The
 * constructor starts a level, hangs three items below its room and caches them; each test then
 * calls Initialize, and from there the idle time runs with the frames. A steal is announced with
 * StealStarted and StealEnded, which switch the behaviour off and on again.
 */
#include "GameplayFixture.h"
#include "gameplay/StealItem.h"

#include <Engine/Tween/Tween.h>

namespace {

class PointBehaviourTest : public GameplayFixture {
protected:
    PointBehaviourTest() {
        // Has to come first, since room is null before it.
        StartLevel(2);
        auto& roomRoot = room->GetGameObject();
        // Near and tie lie at the same distance from the player's axis, one ahead and one to the
        // right, so the order in which they are added decides between them.
        near = &AddItem(roomRoot, "near", {0, 1, 3});
        AddItem(roomRoot, "far", {0, 1, 8});
        tie = &AddItem(roomRoot, "tie with near", {3, 1, 0});
        // Run after the items have been added, because Items() lists what Cache found.
        room->Cache();
        hand = &animator->GetTransform();
    }
    Game::Components::StealItem& AddItem(Engine::GameObject& root, const std::string& name,
                                         Engine::Vector3 at) {
        auto& go = Engine::GameObject::Create(name, &root.GetTransform());
        go.GetTransform().SetPosition(at);
        auto& item = go.AddComponent<Game::Components::StealItem>();
        item.PointingOffset = {0, 0.2f, 0};
        return item;
    }
    Game::Components::StealItem* near = nullptr;
    Game::Components::StealItem* tie = nullptr;
    Engine::Transform* hand = nullptr;
};

TEST_F(PointBehaviourTest, PointsAtTheNearestItemAfterFiveIdleSecondsForThreeSeconds) {
    point->Initialize(levelManager->CurrentLevelData);
    // The idle limit must be exceeded and not just reached, so the gesture begins with frame 151.
    Frames(150); // exactly 5 s
    EXPECT_FALSE(point->IsPointing());
    Frames(1);
    ASSERT_TRUE(point->IsPointing());
    // "near" and "tie with near" are both 3 away: the first listed wins.
    EXPECT_EQ(point->TargetPosition(), near->GetTransform().Position() + near->PointingOffset);
    const Engine::Vector3 aim = hand->Forward();
    // A dot product of 0.99 allows about 8 degrees between the hand's forward axis and the line to
    // the target.
    EXPECT_GT(glm::dot(aim, Engine::Math::Normalized(point->TargetPosition() - hand->Position())), 0.99f);
    Frames(90);
    EXPECT_TRUE(point->IsPointing()) << "3 s have not passed yet";
    Frames(1);
    EXPECT_FALSE(point->IsPointing());
    Frames(12); // the hand turns back to neutral over 0.3 s
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared.
    EXPECT_NEAR(std::fabs(glm::dot(hand->LocalRotation(), Engine::Math::Identity())), 1.f, 1e-4f);
}

TEST_F(PointBehaviourTest, AStealDuringAGestureStopsItAtOnce) {
    point->Initialize(levelManager->CurrentLevelData);
    Frames(151);
    ASSERT_TRUE(point->IsPointing());
    Engine::Tweens::LocalMove(*hand, {0, 1, 0}, 1.f); // any tween on the hand
    point->StealStarted();
    EXPECT_FALSE(point->IsPointing());
    // No frame has been stepped since StealStarted, so the rotation must be reset in the call
    // itself and not by a tween.
    EXPECT_NEAR(std::fabs(glm::dot(hand->LocalRotation(), Engine::Math::Identity())), 1.f, 1e-6f);
    EXPECT_EQ(Engine::Tweens::Kill(hand), 0) << "tweens on the hand were killed";
    // Ten seconds, twice the idle limit.
    Frames(300);
    EXPECT_FALSE(point->IsPointing()) << "inactive until the steal ends";
    point->StealEnded();
    // The idle time starts over at StealEnded: again 150 frames are not enough and 151 are.
    Frames(151);
    EXPECT_TRUE(point->IsPointing());
}

TEST_F(PointBehaviourTest, NoCandidateNoGesture) {
    for (auto* item : room->Items())
        item->GetGameObject().SetActive(false);
    point->Initialize(levelManager->CurrentLevelData);
    // About 6.7 s, well past the moment at which a gesture would begin if a hidden item counted.
    Frames(200);
    EXPECT_FALSE(point->IsPointing());
}

} // namespace
