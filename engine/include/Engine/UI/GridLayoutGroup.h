#pragma once
// Lays the active children of its element out in a grid of fixed-size cells,
// row by row from the upper-left corner, a fixed number of columns to a row;
// the grid is centred across the element. The layout pass places them before
// drawing and hit tests; each child is anchored at the group's upper-left
// corner and sized to the cell.

#include <Engine/Core/Math.h>
#include <Engine/UI/VerticalLayoutGroup.h>

namespace Engine::UI {

class GridLayoutGroup final : public LayoutGroup {
public:
    RectOffset Padding;             // canvas units; the top and left edges where the grid starts
    Vector2 CellSize{100.f, 100.f}; // canvas units of every cell
    Vector2 Spacing{0.f, 0.f};      // canvas units between columns (x) and rows (y)
    int Columns = 3;                // cells per row, at least 1

    // The upper-left corner of cell `index` relative to the group's upper-left
    // corner (y grows downwards, as rows do), for a group `width` wide.
    Vector2 CellCorner(int index, float width) const;
    // Height the rows of `count` cells take, padding included.
    float ContentHeight(int count) const;
    // Places the children now (the layout pass calls it when something changed).
    void Apply() override;
    bool SettingsChanged() const override;

private:
    struct Settings {
        RectOffset padding;
        Vector2 cellSize{100.f, 100.f};
        Vector2 spacing{0.f, 0.f};
        int columns = 3;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const { return {Padding, CellSize, Spacing, Columns}; }

    Settings _applied; // what the last Apply used
};

} // namespace Engine::UI
