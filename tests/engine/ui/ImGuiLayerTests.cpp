/*
 * Drives immediate-mode GUI panels through simulated input and checks who gets each press and key,
 * the layer or the game. Input events are queued on the world's InputSystem, a step of the world
 * builds the panels, and the fixture then asks the same InputSystem what the game would see. Those
 * answers gather in two flags that are never cleared, so each test first checks that a flag is
 * still false and only afterwards does what should set it.
 */
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/ImGuiLayer.h>
#include <gtest/gtest.h>
#include <imgui.h>

namespace {

using namespace Engine;

// Panels in a headless world: built every frame in the input phase, never drawn.
class ImGuiLayerTest : public ::testing::Test {
protected:
    // The 540 × 960 screen is what the pointer positions below are worked out from.
    void SetUp() override {
        Screen::Set(540, 960, 0.f);
        world.SetDeterministicClock(true);
    }
    void Press(Vector2 at, int frames) {
        auto& input = InputSystem::Of(world);
        input.MouseMove(at);
        input.MouseButtonEvent(MouseButton::Left, true);
        for (int i = 0; i < frames; ++i) {
            world.Step(1.f / 30.f);
            // Sampled after every step, because a press counts as down this frame in one frame
            // only and would be missed by a single look at the end.
            gameSawPress |= input.MouseDownThisFrame(MouseButton::Left) || input.MouseHeld(MouseButton::Left);
        }
        input.MouseButtonEvent(MouseButton::Left, false);
        // Two more frames after the release let the panels see the button come up and settle
        // before the caller checks anything.
        world.Step(1.f / 30.f);
        world.Step(1.f / 30.f);
    }
    void Tap(Key key) {
        auto& input = InputSystem::Of(world);
        input.KeyEvent(key, true);
        input.KeyEvent(key, false); // within one frame: the layer must still see it
        Step();
    }
    void Step() {
        world.Step(1.f / 30.f);
        // Enter and Escape are the two keys the field test ends its edits with; Backspace is not
        // watched.
        gameSawKeys |= InputSystem::Of(world).KeyDownThisFrame(Key::Enter) ||
                       InputSystem::Of(world).KeyDownThisFrame(Key::Escape);
    }
    World world;
    bool gameSawPress = false;
    bool gameSawKeys = false;
};

TEST_F(ImGuiLayerTest, AButtonIsPressedHeadlessAndThePressStaysWithTheLayer) {
    int runs = 0, clicks = 0;
    UI::ImGuiLayer::Of(world).AddPanel("Buttons", [&] {
        ++runs;
        // Screen pixels from the top left: a button at the top of the screen.
        if (UI::Gui::Button({20.f, 20.f, 200.f, 80.f}, "Press", 32.f))
            ++clicks;
    });
    world.Step(1.f / 30.f);
    EXPECT_EQ(runs, 1) << "built in a frame that draws nothing";
    // The button spans x 20 to 220 and y 20 to 100 from the top, so its centre is (120, 60), which
    // is y = 900 counted from the bottom.
    Press({120.f, 960.f - 60.f}, 2); // the input counts from the lower left
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(gameSawPress) << "a press on a panel's button is the layer's";
    Press({270.f, 300.f}, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(gameSawPress) << "away from the panel the game gets the press";
}

TEST_F(ImGuiLayerTest, AFullScreenCaptureTakesEveryPressAndTheClockIsTheFramesOwn) {
    bool overlay = true;
    float imguiTime = 0.f;
    // The panel holds references to the test's locals, so clearing overlay below changes what its
    // next build does without adding the panel again.
    const UI::ImGuiLayer::PanelId id = UI::ImGuiLayer::Of(world).AddPanel("Overlay", [&] {
        imguiTime = static_cast<float>(ImGui::GetTime());
        if (overlay)
            UI::Gui::CapturePointer();
    });
    // Thirty steps of 1/30 s add up to the one second expected of the GUI's clock.
    for (int i = 0; i < 30; ++i)
        world.Step(1.f / 30.f);
    EXPECT_NEAR(imguiTime, 1.f, 1e-3f) << "the GUI's clock is the sum of the frames' steps";
    Press({270.f, 480.f}, 3);
    EXPECT_FALSE(gameSawPress);
    overlay = false;
    Press({270.f, 480.f}, 3);
    EXPECT_TRUE(gameSawPress);
    UI::ImGuiLayer::Of(world).RemovePanel(id);
    EXPECT_EQ(UI::ImGuiLayer::Of(world).PanelCount(), 0u);
}

TEST_F(ImGuiLayerTest, ANumberIsTypedIntoAFieldWhoseKeysAreNotTheGames) {
    int value = 5;
    ImVec2 fieldMax{};
    UI::ImGuiLayer::Of(world).AddPanel("Field", [&] {
        ImGui::SetNextWindowPos(ImVec2(0.f, 0.f));
        ImGui::SetNextWindowSize(ImVec2(400.f, 100.f));
        ImGui::Begin("Field", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::SetNextItemWidth(300.f);
        // Zero steps leave out the minus and plus buttons, so the item holds just the text field
        // and its label.
        ImGui::InputInt("n", &value, 0, 0);
        fieldMax = ImGui::GetItemRectMax();
        ImGui::End();
    });
    // The panel has to be built once before fieldMax holds the real corner that the click is
    // measured from.
    Step();
    // Into the field, right of its text: the cursor goes to the end.
    Press({fieldMax.x - 120.f, 960.f - (fieldMax.y - 8.f)}, 1);
    ASSERT_TRUE(UI::ImGuiLayer::Of(world).WantsText()) << "the field did not take the click";
    // Removes the 5 first; if the key were lost, typing 42 would give 542.
    Tap(Key::Backspace);
    InputSystem::Of(world).TextInput("42");
    Step();
    Tap(Key::Enter);
    Step();
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(gameSawKeys) << "the edit's Enter reached the game";

    Press({fieldMax.x - 120.f, 960.f - (fieldMax.y - 8.f)}, 1);
    // The edit now reads 427, so a value still at 42 afterwards shows that Escape threw the text
    // away.
    InputSystem::Of(world).TextInput("7");
    Step();
    Tap(Key::Escape); // cancels the edit: the field keeps its value
    EXPECT_FALSE(UI::ImGuiLayer::Of(world).WantsText()) << "the edit ended with the frame of its Esc";
    Step();
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(UI::ImGuiLayer::Of(world).WantsText());
    EXPECT_FALSE(gameSawKeys);
    Tap(Key::Escape);
    EXPECT_TRUE(gameSawKeys) << "with no field edited the keys are the game's";
}

} // namespace
