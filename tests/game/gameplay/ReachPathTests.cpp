// The hand's way to a grip: straight when nothing is in the way, otherwise
// round the item's box (no point of the way inside it) from wherever the hand
// starts, ending on the grip; a move along it arrives on time.

#include "GameplayFixture.h"
#include "gameplay/ReachPath.h"

namespace {

using Engine::Vector3;
using Game::Components::ReachPath;

// Whether `p` (world) lies inside the box (item space) by more than a centimetre.
bool Inside(const Engine::Transform& item, Vector3 p, Vector3 size, Vector3 center) {
    const Vector3 local = item.InverseTransformPoint(p) - center;
    const Vector3 half = size * 0.5f - Vector3(0.01f);
    return std::fabs(local.x) < half.x && std::fabs(local.y) < half.y && std::fabs(local.z) < half.z;
}

class ReachPathTest : public GameplayFixture {
protected:
    ReachPathTest() {
        item = &Engine::GameObject::Create("Globe").GetTransform();
        item->SetPositionAndRotation({1.f, 0.72f, 3.f}, Engine::Math::Euler(0.f, 30.f, 0.f));
    }
    Engine::Transform* item = nullptr;
    const Vector3 size{0.32f, 0.34f, 0.3f}, center{0.f, 0.17f, 0.f};
};

TEST_F(ReachPathTest, GoesRoundTheItemFromEverySideAndEndsOnTheGrip) {
    const Vector3 grip = item->TransformPoint(center + Vector3(0.f, 0.17f, 0.f)); // the palm on the top
    struct Case {
        const char* from;
        Vector3 local; // the hand's start in the item's space
        bool straight;
    };
    const Case cases[] = {
        {"above, in front", {0.f, 0.7f, 0.5f}, true},
        {"level with it, behind", {0.f, 0.2f, -0.7f}, false},
        {"low at its side", {0.6f, 0.05f, 0.f}, false},
        {"under it", {0.f, -0.4f, 0.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const Vector3 from = item->TransformPoint(c.local);
        const ReachPath path = Game::Components::MakeReachPath(from, grip, *item, size, center);
        ASSERT_GE(path.count, 2);
        EXPECT_EQ(path.count == 2, c.straight);
        EXPECT_LT(glm::length(path.At(0.f) - from), 1e-4f);
        EXPECT_LT(glm::length(path.At(1.f) - grip), 1e-4f);
        for (int i = 0; i <= 100; ++i) {
            const Vector3 p = path.At(static_cast<float>(i) / 100.f);
            ASSERT_FALSE(Inside(*item, p, size, center)) << "through the item at " << i << "%";
        }
    }
}

TEST_F(ReachPathTest, AMoveAlongThePathArrivesOnTime) {
    auto& hand = Engine::GameObject::Create("Hand").GetTransform();
    const Vector3 from = item->TransformPoint({0.f, 0.2f, -0.7f});
    const Vector3 grip = item->TransformPoint(center + Vector3(0.f, 0.17f, 0.f));
    hand.SetPosition(from);
    const ReachPath path = Game::Components::MakeReachPath(from, grip, *item, size, center);
    Game::Components::MoveAlong(hand, path, 0.3f);
    Frames(4); // 0.13 s: on the way round, outside the item
    EXPECT_FALSE(Inside(*item, hand.Position(), size, center));
    EXPECT_GT(glm::length(hand.Position() - from), 0.05f);
    Frames(6);
    EXPECT_LT(glm::length(hand.Position() - grip), 1e-4f);
}

} // namespace
