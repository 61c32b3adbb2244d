/*
 * Sends finger and mouse input through a whole World, frame by frame, and checks which UI objects
 * receive which pointer events and in what order. Input is queued on the InputSystem, World::Step
 * delivers it, and Recorder components append "object:event" lines to a log that the tests
 * compare. The log is reached through a global pointer, which the fixture sets before each test
 * and clears afterwards.
 */
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/EventHandlers.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/GraphicRaycaster.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

// Null outside a running test, so events sent while the world is torn down are dropped instead of
// logged.
std::vector<std::string>* g_log = nullptr;

// Writes every pointer event it receives as "object:event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData& e) override {
        Note("down");
        // Read during the press itself, because a check after the tap could not tell when the
        // selection was cleared.
        selectionAtPress = e.GetEventSystem() ? e.GetEventSystem()->CurrentSelectedGameObject() : nullptr;
    }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    // Starts as an address that is neither null nor a real object, so a null found later proves
    // that a press was received. It is for comparing, not for dereferencing.
    GameObject* selectionAtPress = reinterpret_cast<GameObject*>(1);

protected:
    void Note(const char* what) {
        if (g_log)
            g_log->push_back(GetGameObject().Name() + ":" + what);
    }
};

// Inherits the pointer events from Recorder, so an object needs one of the two, not both.
class Dragger : public Recorder,
                public IInitializePotentialDragHandler,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init-drag"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the screen size, which makes {540, 960} the exact centre used throughout the
        // tests.
        Screen::Set(1080, 1920, 0.f);
        g_log = &log;
        events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        canvas = &CreateCanvas(world, "Canvas");
    }
    void TearDown() override { g_log = nullptr; }

    // A hit-testable image of `size` centred at `centre` (pixels = canvas units here).
    GameObject& Element(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr,
                        bool record = true) {
        GameObject& go = CreateElement(name, parent ? *parent : canvas->GetGameObject());
        // The centre is counted from the parent's corner, not from the screen. A child at {400,
        // 400} in an 800 x 800 parent centred at {540, 960} has its own centre at {540, 960} too,
        // as the parent's corner is at {140, 560}.
        go.GetComponent<RectTransform>()->Place({0, 0}, size, centre, Vector2(0.5f, 0.5f));
        go.AddComponent<Image>();
        if (record)
            go.AddComponent<Recorder>();
        return go;
    }

    void Tap(Vector2 p) {
        // The press and the release get a frame each, so the tap passes through a state in which
        // the finger is held down.
        InputSystem::Of(world).FingerDown(0, p);
        world.Step(1.f / 30.f);
        InputSystem::Of(world).FingerUp(0, p);
        world.Step(1.f / 30.f);
    }

    // Declared before world and so destroyed after it.
    std::vector<std::string> log;
    World world;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitInOrder) {
    Element("button", {540, 960}, {200, 100});
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click",
                                             "button:exit"}));
}

TEST_F(EventSystemTest, ReleaseAwayFromThePressedElementGivesNoClick) {
    Element("button", {540, 960}, {200, 100});
    InputSystem::Of(world).FingerDown(0, {540, 960});
    world.Step(1.f / 30.f);
    // The button covers y from 910 to 1010, so 300 is well outside. The pressed object still gets
    // its up event, after the exit, but no click.
    InputSystem::Of(world).FingerMove(0, {540, 300});
    world.Step(1.f / 30.f);
    InputSystem::Of(world).FingerUp(0, {540, 300});
    world.Step(1.f / 30.f);
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:exit", "button:up"}));
}

TEST_F(EventSystemTest, TheTopmostHitTestableElementTakesThePointer) {
    Element("below", {540, 960}, {400, 400});
    Element("above", {540, 960}, {200, 200}); // a later sibling draws on top
    Tap({540, 960});
    // Five is the full sequence of one tap, so the element below received nothing.
    EXPECT_EQ(log.size(), 5u);
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("above:", 0), 0u) << line;

    // A canvas of higher sort order covers it, whatever the creation order.
    log.clear();
    Canvas& top = CreateCanvas(world, "Top", RenderMode::ScreenSpaceOverlay, 10);
    // Created after Top but with the lower order, 5 against 10, so a rule that picked the newest
    // canvas would fail here.
    Canvas& middle = CreateCanvas(world, "Middle", RenderMode::ScreenSpaceOverlay, 5);
    Element("on-top", {540, 960}, {100, 100}, &top.GetGameObject());
    Element("on-middle", {540, 960}, {100, 100}, &middle.GetGameObject());
    Tap({540, 960});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "on-top:enter");
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(EventSystemTest, ElementsThatAreNotHitTestableLetThePointerThrough) {
    Element("below", {540, 960}, {400, 400});
    GameObject& label = Element("label", {540, 960}, {200, 200});
    // Two different ways to let the pointer through: a flag on the image itself, and a group
    // setting on the object.
    label.GetComponent<Image>()->SetRaycastTarget(false);
    GameObject& ghost = Element("ghost", {540, 960}, {200, 200});
    ghost.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(log.front(), "below:enter");
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(EventSystemTest, AMaskedOutPartIsNotHit) {
    Element("below", {540, 960}, {1000, 1000});
    GameObject& window = Element("window", {540, 960}, {200, 200}, nullptr, false);
    window.AddComponent<Mask>();
    GameObject& content =
        Element("content", {100, 100}, {600, 600}, &window); // spills far outside the window
    (void)content;
    // The content is centred at {540, 960} and reaches x = 840, while the mask ends at x = 640.
    // The tap at 790 lies between the two, and the element below reaches 1040.
    Tap({540 + 250, 960}); // inside the content's rectangle, outside the mask
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "below:enter");
    log.clear();
    Tap({540, 960});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "content:enter");
}

TEST_F(EventSystemTest, DisabledOrInactiveCanvasesAreNotHit) {
    Element("button", {540, 960}, {200, 100});
    canvas->SetEnabled(false);
    Tap({540, 960});
    EXPECT_TRUE(log.empty());
    canvas->SetEnabled(true);
    // The component is enabled again first, so that the inactive object alone must stop the second
    // tap.
    canvas->GetGameObject().SetActive(false);
    Tap({540, 960});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, APressClearsTheSelection) {
    GameObject& button = Element("button", {540, 960}, {200, 100});
    events->SetSelectedGameObject(&button);
    Tap({540, 960});
    // The selection is already gone when the down handler runs, so a handler may set a new one
    // without losing it to this clearing.
    EXPECT_EQ(button.GetComponent<Recorder>()->selectionAtPress, nullptr);
    EXPECT_FALSE(events->HasSelection());
}

TEST_F(EventSystemTest, DraggingPastTheThresholdTakesThePressFromTheButtonBelow) {
    GameObject& list = Element("list", {540, 960}, {800, 800}, nullptr, false);
    // The list is made without a Recorder because Dragger already is one; with both, each pointer
    // event would be logged twice.
    list.AddComponent<Dragger>();
    Element("row", {400, 400}, {300, 100}, &list);
    InputSystem& input = InputSystem::Of(world);
    // Comes to {540, 960}, the centre of the row. The row takes the press, while the potential
    // drag goes to the list, its parent, which has the drag handlers.
    input.FingerDown(0, {540 - 400 + 400, 960 - 400 + 400});
    world.Step(1.f / 30.f);
    input.FingerMove(0, {540, 964}); // 4 pixels: under the threshold
    world.Step(1.f / 30.f);
    // The row ends at y = 1010 and the list at 1360, so 1100 leaves the first and stays on the
    // second. Once the drag begins the row gets its up event early, and the real release then ends
    // the drag without a click.
    input.FingerMove(0, {540, 1100}); // past the threshold, off the row but still on the list
    world.Step(1.f / 30.f);
    input.FingerUp(0, {540, 1100});
    world.Step(1.f / 30.f);
    // Leaving the row is seen before the drag of the same frame; the row lets go without a click.
    const std::vector<std::string> expected{"row:enter",     "list:enter",      "row:down", "list:init-drag",
                                            "row:exit",      "list:begin-drag", "row:up",   "list:drag",
                                            "list:end-drag", "list:exit"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventSystemTest, TheMouseStandsInForAFinger) {
    Element("button", {540, 960}, {200, 100});
    InputSystem& input = InputSystem::Of(world);
    input.MouseMove({540, 960});
    world.Step(1.f / 30.f);
    EXPECT_TRUE(log.empty()) << "hovering alone sends nothing, as a finger that is not down";
    // Both changes arrive before a single Step, so a click shorter than a frame must still give
    // the full sequence.
    input.MouseButtonEvent(MouseButton::Left, true);
    input.MouseButtonEvent(MouseButton::Left, false);
    world.Step(1.f / 30.f);
    EXPECT_EQ(log, (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click",
                                             "button:exit"}));
}

TEST_F(EventSystemTest, ARaycasterAnswersWithoutAnEventSystem) {
    Element("shop", {100, 100}, {100, 100});
    // The event data carries no event system, so the raycaster has to work from the position
    // alone.
    PointerEventData data(nullptr);
    std::vector<RaycastResult> hits;
    data.position = {100, 100};
    canvas->GetGameObject().GetComponent<GraphicRaycaster>()->Raycast(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->Name(), "shop");
    hits.clear();
    // The element covers 50 to 150 on both axes, so this point misses it.
    data.position = {500, 500};
    canvas->GetGameObject().GetComponent<GraphicRaycaster>()->Raycast(data, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(EventSystemTest, WorldSpaceCanvasesAreHitThroughTheCamera) {
    GameObject& camGo = GameObject::Create("Camera");
    camGo.AddComponent<Camera>();
    Canvas& world3d = CreateCanvas(world, "Timer", RenderMode::WorldSpace);
    world3d.GetTransform().SetPosition({0, 0, 5});
    // 100 canvas units at a scale of 0.01 make a square one world unit wide, placed 5 units along
    // z. It covers the middle of the screen, but not the corner tapped at {100, 100}.
    world3d.GetTransform().SetLocalScale(Vector3(0.01f));
    world3d.Rect().SetSizeDelta({100, 100});
    GameObject& dial = CreateElement("dial", world3d.GetGameObject());
    dial.GetComponent<RectTransform>()->Stretch();
    dial.AddComponent<Image>();
    dial.AddComponent<Recorder>();
    Tap({540, 960});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "dial:enter");
    log.clear();
    Tap({100, 100});
    EXPECT_TRUE(log.empty());
}

} // namespace
