/*
 * Checks the rectangle arithmetic of UI elements: anchors, pivot, offsets, canvas scaling,
 * vertical stacking and a tween of the anchored position. Elements are built under a canvas, laid
 * out by UpdateLayout or by stepping the world, and then read back as sizes, offsets or world
 * corners. Corners are in screen pixels while sizes and offsets are in canvas units; the two agree
 * on the 1080 × 1920 screen the fixture sets, where the scale is 1. Corner 0 is the lower left, 1
 * the upper left and 2 the upper right.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>
#include <Engine/UI/UITweens.h>
#include <Engine/UI/VerticalLayoutGroup.h>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

void ExpectVec(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

class RectTest : public ::testing::Test {
protected:
    // Some tests resize the screen, which is set globally and not through the world, so each test
    // starts by putting it back.
    void SetUp() override { Screen::Set(1080, 1920, 0.f); }
    World world;
};

TEST_F(RectTest, RootOverlayCanvasCoversTheScreenInCanvasUnits) {
    // Half the 1080 × 1920 the canvas is designed for, in both directions, so pixels and canvas
    // units differ by a factor of 0.5.
    Screen::Set(540, 960, 0.f);
    Canvas& canvas = CreateCanvas(world, "c");
    UISystem::Of(world).UpdateLayout();
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-5f);
    ExpectVec(canvas.Rect().Size(), {1080, 1920});
    std::array<Vector3, 4> corners;
    canvas.Rect().GetWorldCorners(corners);
    ExpectVec(Vector2(corners[0]), {0, 0}); // world units are screen pixels
    ExpectVec(Vector2(corners[2]), {540, 960});
}

// One screen size and match setting with the scale factor it must give; a match of 0 follows the
// width alone and 1 the height alone.
struct ScalerCase {
    int width, height;
    float match;
    float factor;
};

class ScalerFactors : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(ScalerFactors, BlendWidthAndHeightInLogSpace) {
    CanvasScaler scaler;
    scaler.MatchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(scaler.FactorFor(GetParam().width, GetParam().height), GetParam().factor, 1e-3f);
}

// At 2160 × 1920 the width ratio is 2 and the height ratio 1; halfway in log space is √2 =
// 1.41421, where a plain average would give 1.5. Likewise 1080 × 2400 gives √1.25 = 1.11803. An
// empty screen of 0 × 0 must fall back to 1.
INSTANTIATE_TEST_SUITE_P(UI, ScalerFactors,
                         ::testing::Values(ScalerCase{1080, 1920, 0.5f, 1.f},
                                           ScalerCase{540, 960, 0.5f, 0.5f},
                                           ScalerCase{2160, 1920, 0.5f, 1.41421f},
                                           ScalerCase{1080, 2400, 0.5f, 1.11803f},
                                           ScalerCase{1080, 2400, 0.f, 1.f},
                                           ScalerCase{1080, 2400, 1.f, 1.25f}, ScalerCase{0, 0, 0.5f, 1.f}));

TEST_F(RectTest, AnchorsPivotAndSizeGiveTheRectangle) {
    Canvas& canvas = CreateCanvas(world, "c");
    UISystem::Of(world).UpdateLayout();
    GameObject& go = CreateElement("e", canvas.GetGameObject());
    RectTransform& r = *go.GetComponent<RectTransform>();
    // Stretched across the width, 200 high, at the top with its pivot at the top edge.
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({-100, 200});
    r.SetAnchoredPosition({0, -50});
    // Across a stretched axis the size delta is added to the parent's width: 1080 − 100 = 980.
    // With the pivot in the middle that leaves 50 free on either side.
    ExpectVec(r.Size(), {980, 200});
    // The top edge hangs 50 below the anchor and the element is 200 high, which puts its lower
    // edge at −250.
    ExpectVec(r.OffsetMin(), {50, -250});
    ExpectVec(r.OffsetMax(), {-50, -50});
    std::array<Vector3, 4> c;
    r.GetWorldCorners(c);
    ExpectVec(Vector2(c[0]), {50, 1920 - 250});
    ExpectVec(Vector2(c[2]), {1030, 1920 - 50});

    // Setting the upper offset moves the right edge only (the slider's fill does this).
    r.SetOffsetMax({-300, -50});
    // The left edge stays at 50 and the right one is now 300 in from 1080, at 780, which leaves a
    // width of 730.
    ExpectVec(r.Size(), {730, 200});
    ExpectVec(r.OffsetMin(), {50, -250});
    r.GetWorldCorners(c);
    ExpectVec(Vector2(c[2]), {780, 1920 - 50});
}

TEST_F(RectTest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
    Canvas& canvas = CreateCanvas(world, "c");
    UISystem::Of(world).UpdateLayout();
    GameObject& panel = CreateElement("panel", canvas.GetGameObject());
    RectTransform& p = *panel.GetComponent<RectTransform>();
    p.Place({0.5f, 0.5f}, {400, 400});
    GameObject& corner = CreateElement("corner", panel);
    RectTransform& c = *corner.GetComponent<RectTransform>();
    c.Place({1, 1}, {50, 50}, {-10, -10});
    // The panel's right edge is 200 from its centre, and 10 less is 190. Widening the panel to 600
    // moves that edge to 300 and the element to 290, still 10 in.
    EXPECT_NEAR(corner.GetTransform().LocalPosition().x, 190.f, 1e-3f);
    p.SetSizeDelta({600, 400});
    UISystem::Of(world).UpdateLayout();
    ExpectVec(c.AnchoredPosition(), {-10, -10});
    EXPECT_NEAR(corner.GetTransform().LocalPosition().x, 290.f, 1e-3f);
    // Moving the Transform (as a tween does) moves the anchored position with it.
    corner.GetTransform().SetLocalPosition({250, 190, 0});
    // Read back from the local position: 250 − 300 = −50 across and 190 − 200 = −10 up.
    ExpectVec(c.AnchoredPosition(), {-50, -10});
}

TEST_F(RectTest, ScreenResizeRefitsOverlayCanvases) {
    Canvas& canvas = CreateCanvas(world, "c");
    GameObject& bar = CreateElement("bar", canvas.GetGameObject());
    bar.GetComponent<RectTransform>()->Place({0.5f, 0}, {200, 100}, {0, 0}, Vector2(0.5f, 0));
    // Lays the canvas out at scale 1 first, so the second step has an existing layout to refit.
    world.Step(1.f / 30.f);
    Screen::Set(2160, 3840, 0.f);
    world.Step(1.f / 30.f);
    EXPECT_NEAR(canvas.ScaleFactor(), 2.f, 1e-4f);
    std::array<Vector3, 4> c;
    bar.GetComponent<RectTransform>()->GetWorldCorners(c);
    // The bar is 200 × 100 units, so 400 × 200 pixels at scale 2, centred on x = 1080 and standing
    // on the lower edge.
    ExpectVec(Vector2(c[0]), {1080 - 200, 0});
    ExpectVec(Vector2(c[2]), {1080 + 200, 200});
}

TEST_F(RectTest, VerticalLayoutStacksActiveChildrenFromTheTop) {
    Canvas& canvas = CreateCanvas(world, "c");
    GameObject& list = CreateElement("list", canvas.GetGameObject());
    list.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {500, 1000});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The checks below show 20 to be the top padding and the two tens the sides.
    group.Padding = {10, 10, 20, 0};
    group.Spacing = 5;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        GameObject& row = CreateElement("row", list);
        // The heights are 100, 110 and 120, so leaving out the middle row cannot be mistaken for
        // leaving out another.
        row.GetComponent<RectTransform>()->SetSizeDelta({100, 100.f + 10.f * i});
        rows.push_back(row.GetComponent<RectTransform>());
    }
    rows[1]->GetGameObject().SetActive(false);
    UISystem::Of(world).UpdateLayout();
    std::array<Vector3, 4> c0, c2;
    rows[0]->GetWorldCorners(c0);
    rows[2]->GetWorldCorners(c2);
    const float top = 960 + 500; // the list's top edge in pixels (scale 1)
    EXPECT_NEAR(c0[1].y, top - 20, 1e-3f);
    EXPECT_NEAR(c0[1].x, 540 - 250 + 10, 1e-3f);
    // The row asked for a width of 100, but the group sets it to 500 − 10 − 10 = 480.
    EXPECT_NEAR(rows[0]->Size().x, 480, 1e-3f) << "the width follows the group";
    EXPECT_NEAR(c2[1].y, top - 20 - 100 - 5, 1e-3f) << "the inactive row takes no space";
}

TEST_F(RectTest, AnchorTweenMovesTheRectangle) {
    Canvas& canvas = CreateCanvas(world, "c");
    GameObject& go = CreateElement("banner", canvas.GetGameObject());
    RectTransform& r = *go.GetComponent<RectTransform>();
    r.Place({0.5f, 1}, {400, 100}, {0, -100});
    // Lasts 0.2 s, which is six frames; the ten stepped below leave time to finish and show that
    // the end value holds.
    Tweens::AnchorPosY(r, 0.f, 0.2f);
    for (int i = 0; i < 10; ++i)
        world.Step(1.f / 30.f);
    ExpectVec(r.AnchoredPosition(), {0, 0});
}

} // namespace
