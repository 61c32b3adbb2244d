#pragma once
// Stacks the active children of its element from the top, in sibling order.
// The layout pass places them before drawing and hit tests; a child's height
// is its own rectangle's height; its width is the group's inner width when
// ControlChildWidth, its own otherwise.

#include <Engine/UI/LayoutGroup.h>
#include <Engine/UI/Text.h>
#include <vector>

namespace Engine::UI {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0; // canvas units
    bool operator==(const RectOffset&) const = default;
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    RectOffset Padding;
    float Spacing = 0.f; // canvas units between children
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    bool ControlChildWidth = true;

    // Places the children now (the layout pass calls it when something changed);
    // allocates nothing once it has seen its largest number of children.
    void Apply() override;
    bool SettingsChanged() const override;

private:
    struct Settings {
        RectOffset padding;
        float spacing = 0.f;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool controlChildWidth = true;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const { return {Padding, Spacing, ChildAlignment, ControlChildWidth}; }

    std::vector<RectTransform*> _children; // reused by Apply
    Settings _applied;                     // what the last Apply used
};

} // namespace Engine::UI
