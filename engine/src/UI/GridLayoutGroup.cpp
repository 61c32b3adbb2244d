/*
 * Lays out active children in rows of equal cells, filled left to right and top to bottom, with
 * the columns centred in the width left by the padding. Apply remembers the settings it used, and
 * SettingsChanged compares the present ones with them.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/UI/GridLayoutGroup.h>
#include <Engine/UI/RectTransform.h>
#include <algorithm>

namespace Engine::UI {

// Returns the cell's top left corner, with y counted downwards. With 3 columns, cells of 100x50,
// spacing 10, no padding and width 400, the grid is 320 wide and starts at 40, so index 4 (column
// 1, row 1) gives (150, 60).
Vector2 GridLayoutGroup::CellCorner(int index, float width) const {
    const int columns = std::max(Columns, 1);
    const float gridWidth =
        static_cast<float>(columns) * CellSize.x + static_cast<float>(columns - 1) * Spacing.x;
    const float left = Padding.left + (width - Padding.left - Padding.right - gridWidth) * 0.5f;
    const int column = index % columns, row = index / columns;
    return {left + static_cast<float>(column) * (CellSize.x + Spacing.x),
            Padding.top + static_cast<float>(row) * (CellSize.y + Spacing.y)};
}

float GridLayoutGroup::ContentHeight(int count) const {
    // Rounds up to whole rows: 7 cells in 3 columns give (7 + 2) / 3 = 3. No cells give 0 rows,
    // leaving just the padding.
    const int rows = (std::max(count, 0) + std::max(Columns, 1) - 1) / std::max(Columns, 1);
    return Padding.top + Padding.bottom + static_cast<float>(rows) * CellSize.y +
           static_cast<float>(std::max(rows - 1, 0)) * Spacing.y;
}

bool GridLayoutGroup::SettingsChanged() const {
    return !(Current() == _applied);
}

void GridLayoutGroup::Apply() {
    _applied = Current();
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    if (!self)
        return;
    const float width = self->GetRect().width;
    int index = 0;
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        RectTransform* r = go.ActiveSelf() ? go.GetComponent<RectTransform>() : nullptr;
        if (!r)
            continue;
        // Both anchors on the parent's top left corner make SizeDelta the plain size and let
        // positions count from that corner.
        if (r->AnchorMin() != Vector2(0, 1) || r->AnchorMax() != Vector2(0, 1))
            r->SetAnchors({0, 1}, {0, 1});
        if (r->SizeDelta() != CellSize)
            r->SetSizeDelta(CellSize);
        // The index moves on just for children that are placed, so inactive ones leave no gap.
        const Vector2 corner = CellCorner(index++, width);
        const Vector2 pivot = r->Pivot();
        // Goes from the corner to the pivot and turns y upwards: corner (150, 60) with a centred
        // pivot and 100x50 cells gives (200, -85).
        const Vector2 anchored{corner.x + pivot.x * CellSize.x, -(corner.y + (1.f - pivot.y) * CellSize.y)};
        if (r->AnchoredPosition() != anchored)
            r->SetAnchoredPosition(anchored);
    }
}

} // namespace Engine::UI
