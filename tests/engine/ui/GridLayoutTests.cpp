/*
 * Lays out six equal cells, one of them inactive, in a three-column grid and checks where the five
 * active ones land. A single layout pass is run by hand with UpdateLayout, so the world is not
 * stepped, and the results are read back as world corners relative to the group's own corner.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/GridLayoutGroup.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>
#include <array>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

TEST(GridLayout, CellsFillRowsLeftToRightCentredAcrossTheGroupSkippingInactiveChildren) {
    Screen::Set(1080, 1920, 0.f);
    World world;
    Canvas& canvas = CreateCanvas(world, "c");
    GameObject& group = CreateElement("Grid", canvas.GetGameObject());
    // The 1000-wide group is wider than the columns need, which leaves spare width for the
    // centring to show.
    group.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {1000.f, 800.f}, {0.f, 0.f},
                                               Vector2(0.5f, 0.5f));
    auto& grid = group.AddComponent<GridLayoutGroup>();
    grid.Columns = 3;
    grid.CellSize = {300.f, 100.f};
    grid.Spacing = {20.f, 10.f};
    grid.Padding.top = 5.f;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) {
        GameObject& cell = CreateElement("Cell", group);
        // Built at 10 × 10, so the 300 × 100 measured at the end can come only from the grid's
        // CellSize.
        cell.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {10.f, 10.f});
        cells.push_back(cell.GetComponent<RectTransform>());
    }
    cells[1]->GetGameObject().SetActive(false); // leaves no gap
    UISystem::Of(world).UpdateLayout();

    // The grid is 3 × 300 + 2 × 20 = 940 wide: 30 in from each side of the 1000-wide group.
    struct Case {
        int cell;
        Vector2 upperLeft; // from the group's upper-left corner, y down
    };
    // Columns are 300 + 20 = 320 apart (30, 350, 670) and rows 100 + 10 = 110 apart (5, 115). With
    // cell 1 out, cell 3 closes the first row and cell 4 opens the second.
    const Case cases[] = {
        {0, {30.f, 5.f}}, {2, {350.f, 5.f}}, {3, {670.f, 5.f}}, {4, {30.f, 115.f}}, {5, {350.f, 115.f}}};
    std::array<Vector3, 4> groupCorners, corners;
    group.GetComponent<RectTransform>()->GetWorldCorners(groupCorners);
    for (const Case& c : cases) {
        cells[static_cast<std::size_t>(c.cell)]->GetWorldCorners(corners);
        // Corner 1 is the upper left; world units on this 1080 × 1920 screen are canvas units.
        EXPECT_NEAR(corners[1].x - groupCorners[1].x, c.upperLeft.x, 1e-3f) << "cell " << c.cell;
        // World y grows upwards, so the subtraction is turned round to give a distance down from
        // the top.
        EXPECT_NEAR(groupCorners[1].y - corners[1].y, c.upperLeft.y, 1e-3f) << "cell " << c.cell;
        EXPECT_NEAR(corners[2].x - corners[1].x, 300.f, 1e-3f);
        EXPECT_NEAR(corners[1].y - corners[0].y, 100.f, 1e-3f);
    }
    // Five cells in three columns need two rows, so there is one gap between them: 5 + 200 + 10 =
    // 215.
    EXPECT_FLOAT_EQ(grid.ContentHeight(5), 5.f + 2 * 100.f + 10.f);
}

} // namespace
