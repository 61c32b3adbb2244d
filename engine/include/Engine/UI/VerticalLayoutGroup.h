#pragma once
// Stacks the active children of its element from the top, in sibling order.
// The layout pass places them before drawing and hit tests; a child's height
// is its own rectangle's height; its width is the group's inner width when
// ControlChildWidth, its own otherwise.

#include <Engine/Core/Component.h>
#include <Engine/UI/Text.h>
#include <vector>

namespace Engine::UI {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0; // canvas units
};

class VerticalLayoutGroup final : public Component {
public:
    RectOffset Padding;
    float Spacing = 0.f; // canvas units between children
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    bool ControlChildWidth = true;

    // Places the children now (the layout pass calls it every frame); allocates
    // nothing once it has seen its largest number of children.
    void Apply();

private:
    std::vector<RectTransform*> _children; // reused by Apply
};

} // namespace Engine::UI
