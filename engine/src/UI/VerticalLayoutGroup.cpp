/*
 * Stacks the active children of a rectangle from top to bottom, optionally giving them its inner
 * width. Apply gathers the children, sums their heights to align the block, then places them one
 * by one; SettingsChanged compares the current settings with those Apply last used.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/VerticalLayoutGroup.h>
#include <vector>

namespace Engine::UI {

bool VerticalLayoutGroup::SettingsChanged() const {
    return !(Current() == _applied);
}

void VerticalLayoutGroup::Apply() {
    // Stored before the early return, so a group without a rectangle does not keep reporting
    // changed settings.
    _applied = Current();
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    if (!self)
        return;
    std::vector<RectTransform*>& children = _children;
    children.clear();
    for (Transform* child : GetTransform().Children()) {
        GameObject& go = child->GetGameObject();
        if (!go.ActiveSelf())
            continue;
        if (RectTransform* r = go.GetComponent<RectTransform>())
            children.push_back(r);
    }
    const Rect area = self->GetRect();
    const float innerWidth = area.width - Padding.left - Padding.right;
    float contentHeight = 0.f;
    // The delta serves as the full height because the loop below puts both anchors on one point,
    // where the parent's size adds nothing.
    for (RectTransform* r : children)
        contentHeight += r->SizeDelta().y;
    if (children.size() > 1)
        contentHeight += Spacing * static_cast<float>(children.size() - 1);

    const int row = static_cast<int>(ChildAlignment) / 3; // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(ChildAlignment) % 3;
    const float innerHeight = area.height - Padding.top - Padding.bottom;
    // With 300 of inner height and 200 of content, a middle row starts 50 below the top padding.
    // Taller content makes the slack negative and overflows.
    float y = Padding.top + (innerHeight - contentHeight) * (row == 0 ? 0.f : (row == 1 ? 0.5f : 1.f));

    for (RectTransform* r : children) {
        const float height = r->SizeDelta().y;
        // Children are anchored at the group's upper-left corner, as the group places them.
        if (r->AnchorMin() != Vector2(0, 1) || r->AnchorMax() != Vector2(0, 1))
            r->SetAnchors({0, 1}, {0, 1});
        const float width = ControlChildWidth ? innerWidth : r->SizeDelta().x;
        if (ControlChildWidth && r->SizeDelta().x != width)
            r->SetSizeDelta({width, height});
        const float x =
            Padding.left + (innerWidth - width) * (column == 0 ? 0.f : (column == 1 ? 0.5f : 1.f));
        const Vector2 pivot = r->Pivot();
        // Here y counts down from the top while anchored y points up, hence the minus: y 10,
        // height 40 and pivot 0.5 give -30.
        const Vector2 anchored{x + pivot.x * width, -(y + (1.f - pivot.y) * height)};
        if (r->AnchoredPosition() != anchored)
            r->SetAnchoredPosition(anchored);
        y += height + Spacing;
    }
}

} // namespace Engine::UI
