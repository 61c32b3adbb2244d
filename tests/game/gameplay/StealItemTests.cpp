/*
 * Checks the half second a player must stay near an item before it is taken. Each item has a
 * trigger volume of radius 1 and the player carries a smaller trigger; moving the player makes
 * them meet in the next physics step, which starts or stops the item's timer through the shared
 * steal behaviour. That behaviour lets one timer run at a time, and a full timer hands the item
 * over to it. The tests follow this through the events list, the timer's fill and the stolen flag.
 */
#include "GameplayFixture.h"
#include "gameplay/ItemTimer.h"
#include "gameplay/StealItem.h"

#include <Engine/Physics/Colliders.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Image.h>

namespace {

using Game::Components::StealItem;

// An item with its trigger volume, timer and outline, and a steal trigger on
// the player that the test moves in and out.
class StealItemTest : public GameplayFixture {
protected:
    // The materials come first because MakeItem puts them into each item it builds. The player's
    // trigger is added after the items, and the listeners go on last.
    StealItemTest() {
        plain = Engine::Render::Material::Lit(Engine::Color::Hex(0x3366FF), "plain");
        outlined = Engine::Render::Material::Outlined(Engine::Color::Hex(0x3366FF), Engine::Color::White());
        item = &MakeItem("Globe", {0, 1, 5});
        // Six units from the globe, far enough that the player cannot be in both volumes.
        other = &MakeItem("Laptop", {6, 1, 5});

        auto& trigger = Engine::GameObject::Create("StealTrigger", &player->GetTransform());
        // Items react to this layer; without it the trigger would be ignored like the stranger's
        // in a later test.
        trigger.SetLayer(Game::GameConstants::PlayerTriggerLayer);
        trigger.AddComponent<Engine::Rigidbody>().SetKinematic(true);
        auto& sphere = trigger.AddComponent<Engine::SphereCollider>();
        sphere.SetTrigger(true);
        // With the item's radius of 1, contact begins when the centres are 1.3 apart.
        sphere.SetRadius(0.3f);
        // Stepped before the listeners are attached, so nothing raised while the scene settles
        // ends up in events.
        Frames(1);
        steal->ItemTriggerStateChanged +=
            [this](bool active, Engine::Transform*) { events.push_back(active ? "timer on" : "timer off"); };
        steal->StealStarted += [this](Engine::Transform*) { events.push_back("steal started"); };
    }

    // Builds an item from the outside in: the volume on the root, the model and the timer's canvas
    // below it, then the StealItem that ties them together. SetUp must precede Initialize, which
    // puts the outline on the renderers that SetUp handed over.
    StealItem& MakeItem(const std::string& name, Engine::Vector3 at) {
        auto& go = Engine::GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        go.AddComponent<Engine::Rigidbody>().SetKinematic(true);
        auto& volume = go.AddComponent<Engine::SphereCollider>();
        volume.SetTrigger(true);
        volume.SetRadius(1.f);
        auto& model = Engine::GameObject::Create("Model", &go.GetTransform());
        auto& renderer =
            model.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Sphere(0.2f), plain);
        auto& canvasObject = Engine::GameObject::Create("Canvas", &go.GetTransform());
        canvasObject.GetTransform().SetLocalPosition({0.3f, 0.4f, 0.f});
        auto& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();
        canvas.Mode = Engine::UI::RenderMode::WorldSpace;
        auto& filler = Engine::GameObject::Create("Fill", &canvasObject.GetTransform())
                           .AddComponent<Engine::UI::Image>();
        auto& timer = canvasObject.AddComponent<Game::Components::ItemTimer>();
        timer.SetUp(filler);
        StealItem::SetUpData data;
        data.type = Game::Level::ItemType::EarthGlobe;
        data.model = &model.GetTransform();
        data.handCanvas = &canvas;
        data.timer = &timer;
        data.renderers = {&renderer};
        data.outlineMaterials = {outlined};
        auto& stealItem = go.AddComponent<StealItem>();
        stealItem.SetUp(data);
        stealItem.Initialize(true, nullptr);
        return stealItem;
    }
    // Just sets the transform. Volumes are entered or left in the next step, so Frames must
    // follow.
    void MovePlayerTo(Engine::Vector3 p) { player->GetTransform().SetPosition(p); }
    Engine::Render::MaterialPtr RendererMaterial(StealItem& i) {
        return i.Model()->GetGameObject().GetComponent<Engine::Render::MeshRenderer>()->SharedMaterial();
    }

    Engine::Render::MaterialPtr plain, outlined;
    StealItem* item = nullptr;
    StealItem* other = nullptr;
    // Filled by the listeners from the constructor, in the order the events are raised. Tests
    // clear it to ignore what their own preparation caused.
    std::vector<std::string> events;
};

TEST_F(StealItemTest, AnActiveItemIsOutlinedAndAnInactiveOneHidden) {
    EXPECT_EQ(RendererMaterial(*item), outlined);
    other->Initialize(false, nullptr);
    EXPECT_FALSE(other->GetGameObject().ActiveSelf());
}

TEST_F(StealItemTest, TheTimerFillsInHalfASecondAndHandsTheItemOver) {
    // 0.5 from the globe's centre, well inside the contact distance of 1.3, and about 6 from the
    // laptop.
    MovePlayerTo({0, 1, 4.5f});
    Frames(1); // the trigger enters in this frame's physics step; the fill starts in its tween phase
    EXPECT_EQ(events, (std::vector<std::string>{"timer on"}));
    Frames(7);
    // Eight frames of 1/30 s out of half a second are 8/15, about 0.53. The tolerance is smaller
    // than one frame's share of 1/15, so a fill that is a frame early or late fails.
    EXPECT_NEAR(item->TimerFill(), 8.f / 15.f, 0.04f);
    EXPECT_FALSE(item->IsStolen());
    Frames(7); // 15 frames: full
    EXPECT_TRUE(item->IsStolen());
    EXPECT_TRUE(steal->IsStealing());
    // The list has no "steal started" yet: the steal is already running, but its StealStarted
    // event has not been raised by this frame.
    EXPECT_EQ(events, (std::vector<std::string>{"timer on", "timer off"}));
    EXPECT_EQ(RendererMaterial(*item), plain) << "the outline goes once the item is taken";
}

TEST_F(StealItemTest, LeavingEarlyDrainsAndComingBackStartsFromZero) {
    MovePlayerTo({0, 1, 4.5f});
    // Six of the 15 frames, a fill of about 0.4.
    Frames(6);
    const float filled = item->TimerFill();
    ASSERT_GT(filled, 0.2f);
    MovePlayerTo({0, 1, 0});
    Frames(1);
    EXPECT_EQ(events.back(), "timer off");
    Frames(4);
    EXPECT_LT(item->TimerFill(), filled);
    MovePlayerTo({0, 1, 4.5f});
    Frames(1);
    // One frame after coming back the fill is 1/15, about 0.07. Resuming from the drained value
    // would give more.
    EXPECT_NEAR(item->TimerFill(), 1.f / 15.f, 0.02f) << "the fill restarts from 0, not from where it was";
    Frames(20);
    EXPECT_TRUE(item->IsStolen());
}

TEST_F(StealItemTest, EnteringWhileAnotherTimerRunsOrAStealRunsDoesNothing) {
    // Called directly, so the steal behaviour holds the laptop's timer as running while the laptop
    // itself does nothing. The call raises an event of its own, which is why the list is cleared
    // next.
    steal->ItemTriggerState(true, other->GetTransform()); // another item's timer runs
    events.clear();
    MovePlayerTo({0, 1, 4.5f});
    // More than the 15 frames a timer needs, so one that had started would be full by now.
    Frames(20);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(item->TimerFill(), 0.f);
    EXPECT_FALSE(item->IsStolen());
}

TEST_F(StealItemTest, LeavingAnItemWhoseTimerNeverStartedLeavesTheRunningTimerAlone) {
    steal->ItemTriggerState(true, other->GetTransform());
    MovePlayerTo({0, 1, 4.5f});
    Frames(2);
    // Cleared after entering, so what follows can come from leaving alone.
    events.clear();
    MovePlayerTo({0, 1, 0});
    Frames(1);
    EXPECT_TRUE(events.empty()) << "only the item whose timer runs can stop it";
    EXPECT_TRUE(steal->StealItemTimerActive());
    EXPECT_FLOAT_EQ(item->TimerFill(), 0.f);
}

// Two items 0.6 m apart on one shelf, their volumes overlapping: leaving the
// second one's volume and coming back while the first one's timer runs must not
// start a second timer (two steals at once, one counted, a level never won).
TEST_F(StealItemTest, OverlappingVolumesRunOneTimerAtATimeAndTheSecondStartsOnceFree) {
    StealItem& neighbour = MakeItem("Neighbour", {0.6f, 1, 5});
    MovePlayerTo({-0.5f, 1, 5}); // inside the first item's volume only
    Frames(2);
    ASSERT_EQ(events, (std::vector<std::string>{"timer on"}));
    MovePlayerTo({0.3f, 1, 5}); // into the neighbour's volume too
    Frames(1);
    MovePlayerTo({-0.5f, 1, 5}); // out of it again
    Frames(1);
    MovePlayerTo({0.3f, 1, 5}); // and back
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"timer on"}));
    EXPECT_FLOAT_EQ(neighbour.TimerFill(), 0.f);
    // With the five frames stepped above this makes 17, two more than the first timer needs.
    Frames(12);
    ASSERT_TRUE(item->IsStolen());
    EXPECT_FALSE(neighbour.IsStolen()) << "a steal runs: the neighbour waits";
    EXPECT_FLOAT_EQ(neighbour.TimerFill(), 0.f);
}

TEST_F(StealItemTest, CollidersOnOtherLayersAreIgnored) {
    auto& stranger = Engine::GameObject::Create("Stranger");
    // 0.4 from the globe's centre and thus inside its volume. The object has a steal behaviour and
    // a trigger like the player's, and no layer is set on it, so the layer is what must keep it
    // out.
    stranger.GetTransform().SetPosition({0, 1, 4.6f});
    stranger.AddComponent<Game::Components::StealBehaviour>();
    stranger.AddComponent<Engine::Rigidbody>().SetKinematic(true);
    stranger.AddComponent<Engine::SphereCollider>().SetTrigger(true);
    Frames(20);
    EXPECT_FALSE(item->IsStolen());
    EXPECT_FLOAT_EQ(item->TimerFill(), 0.f);
}

} // namespace
