// The item's timer disc: it grows in only while the hand is near (or the timer
// still shows fill) and shrinks out when the hand leaves, and wherever the
// camera looks from it sits beside the item's sphere, never over it, on the
// side towards the middle of the view.

#include "GameplayFixture.h"
#include "gameplay/TimerDisc.h"

#include <Engine/UI/Canvas.h>

namespace {

using Engine::Vector3;
using Game::Components::TimerDisc;

class TimerDiscTest : public GameplayFixture {
protected:
    TimerDiscTest() {
        item = &Engine::GameObject::Create("Item");
        item->GetTransform().SetPosition(ItemAt);
        auto& canvasObject = Engine::GameObject::Create("TimerCanvas", &item->GetTransform());
        canvas = &canvasObject.AddComponent<Engine::UI::Canvas>();
        canvasObject.GetTransform().SetLocalScale(Vector3(0.0026f));
        disc = &canvasObject.AddComponent<TimerDisc>();
        disc->SetUp(ItemCenter, ItemRadius, DiscRadius, ShowWithin);
        disc->OnInject(*player);
        camera = &Engine::GameObject::Create("Camera").GetTransform();
    }
    // The hand at `hand`, the camera 1 m behind it and 0.6 m up, looking at the item.
    void Look(Vector3 hand) {
        player->GetTransform().SetPosition(hand);
        const Vector3 eye = hand + Vector3(0.f, 0.6f, -1.f);
        camera->SetPositionAndRotation(eye, Engine::Math::LookRotation(Center() - eye));
    }
    void Frames(int n, float fill = 0.f) {
        for (int i = 0; i < n; ++i) {
            world.Step(Frame);
            disc->Place(*camera, fill);
        }
    }
    Vector3 Center() const { return ItemAt + ItemCenter; }

    static constexpr Vector3 ItemAt{0.f, 0.72f, 4.f};
    static constexpr Vector3 ItemCenter{0.f, 0.15f, 0.f};
    static constexpr float ItemRadius = 0.2f, DiscRadius = 0.13f, ShowWithin = 1.5f;
    Engine::GameObject* item = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    TimerDisc* disc = nullptr;
    Engine::Transform* camera = nullptr;
};

TEST_F(TimerDiscTest, ShowsOnlyWhileTheHandIsNearOrTheTimerShowsFill) {
    Look({0.f, 1.f, 0.f}); // 4 m away
    Frames(10);
    EXPECT_EQ(disc->Shown(), 0.f);
    EXPECT_FALSE(canvas->Enabled());

    Look({0.f, 1.f, 3.f}); // about 1 m away
    Frames(1);
    EXPECT_GT(disc->Shown(), 0.f);
    EXPECT_LT(disc->Shown(), 1.f) << "it grows in";
    Frames(static_cast<int>(TimerDisc::GrowTime / Frame) + 1);
    EXPECT_EQ(disc->Shown(), 1.f);
    EXPECT_TRUE(canvas->Enabled());

    Look({0.f, 1.f, 0.f});
    Frames(20, 0.4f);
    EXPECT_EQ(disc->Shown(), 1.f) << "a draining timer stays in view";
    Frames(20, 0.f);
    EXPECT_EQ(disc->Shown(), 0.f);
    EXPECT_FALSE(canvas->Enabled());
}

TEST_F(TimerDiscTest, SitsBesideTheItemAsTheCameraSeesItTowardsTheMiddleOfTheView) {
    struct Case {
        const char* from;
        Vector3 hand;
        float expectedSide; // +1 the camera's right of the item, -1 its left
    };
    const Case cases[] = {
        {"straight behind", {0.f, 1.f, 3.f}, 1.f},
        {"from the left, item right of the view's middle", {-0.8f, 1.3f, 3.2f}, 1.f},
        {"from the right, looking past the item", {0.9f, 0.6f, 3.3f}, -1.f},
        {"from above and to the side", {0.6f, 1.9f, 4.2f}, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Look({0.f, 1.f, 0.f});
        Frames(20); // hidden: the side is chosen afresh when it shows
        Look(c.hand);
        // Look a little past the item so that it sits off the middle of the view,
        // on the side away from where the disc belongs.
        const Vector3 eye = camera->Position();
        const Vector3 aim = Center() + camera->Right() * (0.5f * c.expectedSide);
        camera->SetRotation(Engine::Math::LookRotation(aim - eye));
        Frames(8);
        const Vector3 p = disc->GetTransform().Position();
        const Vector3 toItem = Center() - eye, toDisc = p - eye;
        // Angles seen from the camera: the disc's edge clears the item's sphere.
        const float apart = std::acos(glm::dot(glm::normalize(toItem), glm::normalize(toDisc)));
        const float itemAngle = std::asin(ItemRadius / glm::length(toItem));
        const float discAngle = std::asin(DiscRadius / glm::length(toDisc));
        EXPECT_GT(apart, itemAngle + discAngle) << "the disc overlaps the item in the view";
        EXPECT_GT(glm::dot(p - Center(), camera->Right()) * c.expectedSide, 0.f) << "on the wrong side";
        EXPECT_GT(glm::dot(disc->GetTransform().Forward(), toDisc), 0.f) << "faces the camera";
    }
}

} // namespace
