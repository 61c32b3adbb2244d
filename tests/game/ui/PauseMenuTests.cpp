/*
 * Steps a pause menu inside a world frame by frame and checks what Esc and the Resume button do to
 * the time scale, the GUI panel and the presses gameplay sees. Input events go into the world's
 * input system and a following step lets the components react to them. The time scale and the back
 * handlers are set through static calls, not through the world, so the fixture resets the scale
 * and the test that adds handlers removes them.
 */
#include "ui/PauseMenu.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/ImGuiLayer.h>
#include <gtest/gtest.h>

namespace {

using Game::Views::PauseMenu;

// Counts the presses gameplay would see.
struct PressWatcher : Engine::Component {
    int presses = 0;
    void Update() override {
        presses += Engine::InputSystem::Of(GetWorld()).MouseDownThisFrame(Engine::MouseButton::Left) ? 1 : 0;
    }
};

class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::Set(540, 960, 0.f);
        world.SetDeterministicClock(true);
        Engine::Time::SetTimeScale(1.f);
        menu = &Engine::GameObject::Create("PauseMenu").AddComponent<PauseMenu>();
        watcher = &Engine::GameObject::Create("watcher").AddComponent<PressWatcher>();
        Frames(1);
    }
    // The back-handler test ends paused, so the scale goes back to 1 before another test can start
    // from 0.
    void TearDown() override { Engine::Time::SetTimeScale(1.f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.f / 30.f);
    }
    // Sends only the key-down; tests call this several times, and each call has to count as a new
    // press.
    void Esc() {
        Engine::InputSystem::Of(world).KeyEvent(Engine::Key::Escape, true);
        Frames(1);
    }
    // The button stays down for two frames and up for two, so the panel can see both the press and
    // the release. The y of a point counts from the bottom: the Resume click is at 960 - (403.2 +
    // 30) = 526.8.
    void Click(Engine::Vector2 at) {
        auto& input = Engine::InputSystem::Of(world);
        input.MouseMove(at);
        input.MouseButtonEvent(Engine::MouseButton::Left, true);
        Frames(2);
        input.MouseButtonEvent(Engine::MouseButton::Left, false);
        Frames(2);
    }

    Engine::World world;
    PauseMenu* menu = nullptr;
    PressWatcher* watcher = nullptr;
};

TEST_F(PauseMenuTest, EscPausesScaledTimeAndEscAgainGoesOn) {
    Engine::Time::SetTimeScale(0.5f); // whatever the game had set comes back
    Esc();
    EXPECT_TRUE(menu->Paused());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.f);
    const float time = Engine::Time::Now();
    Frames(10);
    EXPECT_EQ(Engine::Time::Now(), time) << "game time stands still";
    Esc();
    EXPECT_FALSE(menu->Paused());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.5f);
}

// The immediate-mode GUI starts only for a frame with a panel to draw: the menu's panel lives while paused.
TEST_F(PauseMenuTest, ItsPanelLivesOnlyWhilePaused) {
    const auto panels = [&] {
        const auto* layer = world.FindExtension<Engine::UI::ImGuiLayer>();
        return layer ? layer->PanelCount() : 0u;
    };
    EXPECT_EQ(panels(), 0u);
    Esc();
    EXPECT_EQ(panels(), 1u);
    Esc();
    Frames(1);
    EXPECT_EQ(panels(), 0u);
}

TEST_F(PauseMenuTest, EscClosesWhatIsOnTopFirstNewestFirst) {
    int older = 0, newer = 0;
    bool newerOpen = true;
    const int a = PauseMenu::AddBackHandler([&] { return ++older > 0; });
    // Returns true only on its first call: the first Esc stops here, the second falls through to
    // the older handler.
    const int b = PauseMenu::AddBackHandler([&] {
        ++newer;
        const bool was = newerOpen;
        newerOpen = false;
        return was;
    });
    Esc();
    EXPECT_EQ(newer, 1);
    EXPECT_EQ(older, 0) << "the newest open thing closes first";
    Esc();
    EXPECT_EQ(older, 1);
    EXPECT_FALSE(menu->Paused());
    // Both handlers hold references to this test's locals, so they must be gone before it returns.
    PauseMenu::RemoveBackHandler(a);
    PauseMenu::RemoveBackHandler(b);
    Esc();
    EXPECT_TRUE(menu->Paused()) << "nothing left to close: Esc pauses";
}

TEST_F(PauseMenuTest, ThePanelHoldsThePointerAndResumeGoesOn) {
    Esc();
    ASSERT_TRUE(menu->Paused());
    Frames(2); // the panel is up
    // The Resume button sits in the middle of the screen, at 42 % from the top.
    Click({270.f, 960.f - (0.42f * 960.f + 30.f)});
    EXPECT_FALSE(menu->Paused()) << "Resume pressed";
    EXPECT_EQ(watcher->presses, 0) << "the press on the panel did not reach the game";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.f);
}

} // namespace
