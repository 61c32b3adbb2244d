// The incremental layout pass: every kind of change shows in the rectangles
// of the next frame exactly as a full layout would place them, and a steady
// screen (or one element moving) redoes nothing else.
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <Engine/UI/VerticalLayoutGroup.h>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

// A canvas with a panel (a stretched child holding a corner badge) and a list of three rows.
class LayoutPass : public ::testing::Test {
public: // the table's changes reach in
    // Ends with a frame, so each test starts from a finished layout and sees only the work its own
    // change causes. The rows are 100, 120 and 140 high with gaps of 10.
    void SetUp() override {
        Screen::Set(1080, 1920, 0.f);
        canvas = &CreateCanvas(world, "Canvas");
        panel = &Element("Panel", canvas->GetGameObject());
        panel->Place({0.5f, 0.75f}, {600, 400});
        fill = &Element("Fill", panel->GetGameObject());
        fill->Stretch();
        badge = &Element("Badge", fill->GetGameObject());
        badge->Place({1, 1}, {40, 40}, {-10, -10});
        label = &badge->GetGameObject().AddComponent<Text>();
        list = &Element("List", canvas->GetGameObject());
        list->Place({0.5f, 0.3f}, {800, 900});
        group = &list->GetGameObject().AddComponent<VerticalLayoutGroup>();
        group->Spacing = 10;
        for (int i = 0; i < 3; ++i) {
            rows.push_back(&Element("Row", list->GetGameObject()));
            rows.back()->SetSizeDelta({100, 100.f + 20.f * static_cast<float>(i)});
        }
        Frame();
    }
    RectTransform& Element(const char* name, GameObject& parent) {
        return *CreateElement(name, parent).GetComponent<RectTransform>();
    }
    void Frame() { world.Step(1.f / 30.f); }
    UISystem& ui() { return UISystem::Of(world); }

    // Lower-left and upper-right corners of every element, in screen pixels.
    std::vector<Vector3> Corners() {
        std::vector<Vector3> out;
        for (RectTransform* r : Elements()) {
            std::array<Vector3, 4> c;
            r->GetWorldCorners(c);
            out.push_back(c[0]);
            out.push_back(c[2]);
        }
        return out;
    }
    std::vector<RectTransform*> Elements() {
        std::vector<RectTransform*> all{panel, badge, list};
        // The fill is null once a case has removed its rectangle.
        if (fill)
            all.push_back(fill);
        all.insert(all.end(), rows.begin(), rows.end());
        // The search keeps an element from being listed twice: the fixture's rows are children of
        // the list too, and so is the badge once a case has moved it there.
        for (Transform* t : list->GetTransform().Children()) // rows made by a case
            if (std::find(all.begin(), all.end(), t->GetGameObject().GetComponent<RectTransform>()) ==
                all.end())
                all.push_back(t->GetGameObject().GetComponent<RectTransform>());
        return all;
    }

    World world;
    Canvas* canvas = nullptr;
    // Plain pointers into objects the world owns. A case that destroys one must clear or erase it
    // here, or Corners would read a dead element.
    RectTransform *panel = nullptr, *fill = nullptr, *badge = nullptr, *list = nullptr;
    Text* label = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
};

// One edit made to a finished layout, and whether it should be visible in the corners.
struct Change {
    const char* name;
    std::function<void(LayoutPass&)> apply;
    bool moves; // whether some rectangle must end up elsewhere
};

// GoogleTest finds this by argument type when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter interface rather than TestWithParam, which would bring in a second Test base
// beside the one LayoutPass already has.
class LayoutChanges : public LayoutPass, public ::testing::WithParamInterface<Change> {};

TEST_P(LayoutChanges, ShowInTheNextFrameAsAFullLayoutWouldPlaceThem) {
    // The same tree is measured three times: before the change, after the ordinary frame that
    // follows it, and after a frame in which everything is laid out again.
    const std::vector<Vector3> before = Corners();
    GetParam().apply(*this);
    Frame();
    const std::vector<Vector3> incremental = Corners();
    // Marks the whole layout as out of date, so a rectangle that the frame before failed to update
    // shifts now and shows as a difference.
    ui().InvalidateLayout();
    Frame();
    const std::vector<Vector3> full = Corners();
    ASSERT_EQ(incremental.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_NEAR(incremental[i].x, full[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(incremental[i].y, full[i].y, 1e-3f) << "corner " << i;
    }
    // A different number of corners already counts as a move, and it also keeps the loop from
    // comparing lists of unequal length.
    bool moved = before.size() != incremental.size();
    for (std::size_t i = 0; !moved && i < before.size(); ++i)
        moved = glm::length(before[i] - incremental[i]) > 1e-3f;
    // Checked both ways: a change that should move something but does not would make the
    // comparison above prove nothing, and the others must leave the corners where they were.
    EXPECT_EQ(moved, GetParam().moves);
}

const Change kChanges[] = {
    Change{"anchor",
           [](LayoutPass& t) {
               t.badge->SetAnchors({0, 0}, {0, 0});
           },
           true},
    Change{"panel_size",
           [](LayoutPass& t) {
               // Only the panel is touched, but the change has to reach two levels down: the
               // stretched fill takes the new size and the badge hangs on the fill's corner.
               t.panel->SetSizeDelta({700, 300});
           },
           true},
    Change{"pivot",
           [](LayoutPass& t) {
               t.panel->SetPivot({0, 0});
           },
           true},
    Change{"offsets",
           [](LayoutPass& t) {
               // Pulls in the fill's upper-right corner, the one the badge is anchored to, so the
               // badge has to follow.
               t.fill->SetOffsetMax({-50, -20});
           },
           true},
    Change{"parent_local_position",
           [](LayoutPass& t) {
               // Goes through the Transform and not the RectTransform, and must be noticed all the
               // same.
               t.panel->GetTransform().SetLocalPosition({100, 200, 0});
           },
           true},
    Change{"row_moved_inside_the_group",
           [](LayoutPass& t) {
               // The group owns the positions of its rows, so by the next frame the row is back in
               // its place and no corner has moved.
               t.rows[1]->GetTransform().SetLocalPosition({5, 5, 0});
           },
           false},
    Change{"row_resized",
           [](LayoutPass& t) {
               // From 100 to 300 high, so the two rows below must come down by 200.
               t.rows[0]->SetSizeDelta({100, 300});
           },
           true},
    Change{"reparented_into_the_list",
           [](LayoutPass& t) { t.badge->GetTransform().SetParent(&t.list->GetTransform(), false); }, true},
    Change{"reordered", [](LayoutPass& t) { t.rows[2]->GetTransform().SetSiblingIndex(0); }, true},
    Change{"row_deactivated", [](LayoutPass& t) { t.rows[0]->GetGameObject().SetActive(false); }, true},
    Change{"row_added",
           [](LayoutPass& t) {
               // Not added to rows; Elements finds it among the list's children, and the extra
               // corners count as the move.
               CreateElement("New", t.list->GetGameObject())
                   .GetComponent<RectTransform>()
                   ->SetSizeDelta({100, 50});
           },
           true},
    Change{"row_destroyed",
           [](LayoutPass& t) {
               Destroy(t.rows[0]->GetGameObject());
               // Taken out before the frame that frees the row, so no dead pointer is left for
               // Corners to follow.
               t.rows.erase(t.rows.begin());
               // This frame is still laid out with the row in it, so the others close the gap only
               // in the frame the test itself runs next.
               t.Frame(); // objects go at the end of the frame, after its layout
           },
           true},
    Change{"parent_rect_removed",
           [](LayoutPass& t) {
               Destroy(t.fill); // the badge keeps its parent object but loses its rectangle
               t.fill = nullptr;
               t.Frame();
           },
           true},
    Change{"group_setting", [](LayoutPass& t) { t.group->Spacing = 40; }, true},
    Change{"group_disabled_then_row_resized",
           [](LayoutPass& t) {
               t.group->SetEnabled(false);
               // With the group off, the row's own new size must still reach its rectangle.
               t.rows[0]->SetSizeDelta({100, 300});
           },
           true},
    Change{"screen_size", [](LayoutPass&) { Screen::Set(720, 1600, 0.f); }, true},
    Change{"scaler_setting",
           [](LayoutPass& t) {
               // With the height alone counting, 2400 / 1920 gives a factor of 1.25, so the canvas
               // becomes 1080 / 1.25 = 864 units wide. The setting is simply assigned, without a
               // call to InvalidateLayout.
               t.canvas->GetGameObject().GetComponent<CanvasScaler>()->MatchWidthOrHeight = 1.f;
               Screen::Set(1080, 2400, 0.f);
           },
           true},
    Change{"text", [](LayoutPass& t) { t.label->SetText("a longer label than before"); }, false}};

// Serves both tables, as it needs just a member called name. GoogleTest accepts letters, digits
// and underscores here and wants each name in a suite to be unique, which new entries must
// respect.
template <class T> std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(UI, LayoutChanges, ::testing::ValuesIn(kChanges), CaseName<Change>);

TEST_F(LayoutPass, AChangeWhileInactiveShowsWhenTheElementComesBack) {
    panel->GetGameObject().SetActive(false);
    // A frame passes with the panel off, so the resize that follows falls on an element already
    // known to be inactive.
    Frame();
    panel->SetSizeDelta({900, 600}); // the badge, inactive below it, is not laid out now
    Frame();
    panel->GetGameObject().SetActive(true);
    // The badge itself was never changed, so coming back must be enough to place it again under
    // the resized panel.
    Frame();
    std::array<Vector3, 4> c;
    badge->GetWorldCorners(c);
    std::array<Vector3, 4> p;
    panel->GetWorldCorners(p);
    // The panel is now 900 wide about x = 540, so its right edge is at 990 and the badge's at 980.
    EXPECT_NEAR(c[2].x, p[2].x - 10.f, 1e-3f) << "still 10 in from the panel's upper-right corner";
    EXPECT_NEAR(c[2].y, p[2].y - 10.f, 1e-3f);
}

TEST_F(LayoutPass, ASteadyScreenRedoesNothing) {
    // The list is asked for and built once before the counters are read, so its first build is not
    // counted against the steady frames.
    ui().WantDrawList();
    Frame();
    // A copy, because the counters keep running and the test looks at how far they have moved
    // since.
    const UILayoutStats before = ui().Stats();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(ui().Stats().rectsSynced, before.rectsSynced);
    EXPECT_EQ(ui().Stats().groupsApplied, before.groupsApplied);
    EXPECT_EQ(ui().Stats().drawListBuilds, before.drawListBuilds);
}

TEST_F(LayoutPass, AnElementMovingEveryFrameRedoesNoOtherLayout) {
    const UILayoutStats before = ui().Stats();
    for (int i = 0; i < 10; ++i) {
        // The first round sets the position the badge already has; the other nine really move it.
        badge->SetAnchoredPosition({-10.f - static_cast<float>(i), -10.f}); // as a tween does
        badge->GetTransform().SetLocalEulerAngles({0, 0, 3.f * static_cast<float>(i)});
        Frame();
    }
    // Not even the badge counts as synced: moving and turning it leaves its size and its anchors
    // as they were.
    EXPECT_EQ(ui().Stats().rectsSynced, before.rectsSynced);
    EXPECT_EQ(ui().Stats().groupsApplied, before.groupsApplied);
}

TEST_F(LayoutPass, OneResizedRowRelaysOnlyItselfAndItsList) {
    const UILayoutStats before = ui().Stats();
    // Grows from 120 to 250, so the row below must come down by 130, yet being placed by the group
    // does not add to the synced count.
    rows[1]->SetSizeDelta({100, 250});
    Frame();
    EXPECT_EQ(ui().Stats().rectsSynced - before.rectsSynced, 1u) << "the row; its list is placed, not synced";
    EXPECT_EQ(ui().Stats().groupsApplied - before.groupsApplied, 1u);
}

// What the draw list holds follows every change that alters it, and only those.
struct DrawChange {
    const char* name;
    // Gets the two images of a masked window together with the group and mask they sit under,
    // after the first list has been built.
    std::function<void(Image& a, Image& b, CanvasGroup& group, Mask& mask)> apply;
    std::size_t graphics; // graphics drawn after the change (a and b: 2)
    // True means exactly one more build, not merely at least one.
    bool rebuilds;
};

void PrintTo(const DrawChange& c, std::ostream* os) {
    *os << c.name;
}

class DrawListChanges : public ::testing::TestWithParam<DrawChange> {};

TEST_P(DrawListChanges, AreInTheNextFramesList) {
    Screen::Set(1080, 1920, 0.f);
    World world;
    Canvas& canvas = CreateCanvas(world, "Canvas");
    GameObject& window = CreateElement("Window", canvas.GetGameObject());
    Mask& mask = window.AddComponent<Mask>();
    CanvasGroup& group = window.AddComponent<CanvasGroup>();
    Image& a = CreateElement("A", window).AddComponent<Image>();
    Image& b = CreateElement("B", window).AddComponent<Image>();
    UISystem& ui = UISystem::Of(world);
    // The frame after this builds the first list, so the count taken next is the baseline for the
    // change.
    ui.WantDrawList();
    world.Step(1.f / 30.f);
    const std::uint64_t builds = ui.Stats().drawListBuilds;
    GetParam().apply(a, b, group, mask);
    world.Step(1.f / 30.f);
    // For the destroyed case this covers two frames, the one its change steps and the one above,
    // and the total must still be a single build.
    EXPECT_EQ(ui.Stats().drawListBuilds - builds, GetParam().rebuilds ? 1u : 0u);
    // There is one canvas, so one entry; the test stops here otherwise, since the loop reads entry
    // 0.
    ASSERT_EQ(ui.DrawList().size(), 1u);
    std::size_t graphics = 0;
    for (const UIDrawItem& item : ui.DrawList()[0].items)
        if (item.kind == UIDrawItem::Kind::Graphic) {
            ++graphics;
            // An item carries the alpha of its group and not that of the image, which is why
            // fading an image by its own colour needs no new list.
            EXPECT_FLOAT_EQ(item.alpha, group.GetAlpha());
        }
    EXPECT_EQ(graphics, GetParam().graphics);
}

// An image with an alpha of 0 stays in the list and is still counted, while a group with an alpha
// of 0 takes both of its images out.
const DrawChange kDrawChanges[] = {
    DrawChange{"steady", [](Image&, Image&, CanvasGroup&, Mask&) {}, 2, false},
    DrawChange{"colour_alpha", [](Image& a, Image&, CanvasGroup&, Mask&) { a.SetAlpha(0.f); }, 2, false},
    DrawChange{"disabled", [](Image& a, Image&, CanvasGroup&, Mask&) { a.SetEnabled(false); }, 1, true},
    DrawChange{"deactivated",
               [](Image&, Image& b, CanvasGroup&, Mask&) { b.GetGameObject().SetActive(false); }, 1, true},
    DrawChange{"destroyed",
               [](Image& a, Image&, CanvasGroup&, Mask&) {
                   GameObject& go = a.GetGameObject();
                   // Fetched while the object is still alive, because the image and its object are
                   // gone after the step below.
                   World& world = go.GetWorld();
                   Destroy(go);
                   world.Step(1.f / 30.f); // gone at the end of this frame
               },
               1, true},
    DrawChange{"group_alpha", [](Image&, Image&, CanvasGroup& g, Mask&) { g.SetAlpha(0.5f); }, 2, true},
    DrawChange{"group_hidden", [](Image&, Image&, CanvasGroup& g, Mask&) { g.SetAlpha(0.f); }, 0, true},
    DrawChange{"reordered",
               [](Image&, Image& b, CanvasGroup&, Mask&) { b.GetTransform().SetSiblingIndex(0); }, 2, true},
    DrawChange{"mask_setting", [](Image&, Image&, CanvasGroup&, Mask& m) { m.ShowMaskGraphic = false; }, 2,
               true}};

INSTANTIATE_TEST_SUITE_P(UI, DrawListChanges, ::testing::ValuesIn(kDrawChanges), CaseName<DrawChange>);

} // namespace
