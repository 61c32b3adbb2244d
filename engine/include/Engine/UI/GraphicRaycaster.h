#pragma once
// The hit tester of one canvas, beside its Canvas: which hit-testable elements
// of that canvas lie under a screen point, topmost first. Elements of nested
// canvases belong to their own canvas's raycaster.
//
// An element is hit when its object is active, its Graphic enabled and marked
// as a raycast target, its canvas groups let hits through, the point is inside
// its rectangle and inside every Mask above it.

#include <Engine/Core/Component.h>
#include <Engine/UI/EventData.h>
#include <vector>

namespace Engine::UI {

class Canvas;

class GraphicRaycaster final : public Component {
public:
    // Appends the hits under `eventData.position` to `results`, topmost first.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // The camera that sees the canvas (null for overlay canvases).
    const Camera* EventCamera() const;
    Canvas* GetCanvas() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Engine::UI
