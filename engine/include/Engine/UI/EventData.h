#pragma once
// What a pointer handler receives: one pointer (a finger or the mouse) and
// what it is over, pressing and dragging.

#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
} // namespace Engine

namespace Engine::UI {

class EventSystem;
class GraphicRaycaster;

// One UI element under a screen point. Valid for the frame it was made in.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    GraphicRaycaster* module = nullptr;
    float distance = 0.f; // along the camera ray; 0 for overlay canvases
    int depth = 0;        // draw order within its canvas; higher is on top
    int sortingOrder = 0; // its canvas's sort order
    Vector3 worldPosition{0.f};
    Vector3 worldNormal{0, 0, -1};
    Vector2 screenPosition{0.f};
    bool IsValid() const { return gameObject != nullptr; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    // `eventSystem` may be null: an event for a hit test that belongs to no event system.
    explicit PointerEventData(EventSystem* eventSystem) : _eventSystem(eventSystem) {}
    EventSystem* GetEventSystem() const { return _eventSystem; }

    int pointerId = 0; // finger id, or −1 for the mouse
    PointerButton button = PointerButton::Left;
    Vector2 position{0.f}; // pixels from the lower-left corner
    Vector2 delta{0.f};    // pixels since the previous frame
    Vector2 pressPosition{0.f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;         // the element the pointer is over (handler or not)
    Ref<GameObject> pointerPress;         // the element that took the press
    Ref<GameObject> pointerDrag;          // the element that takes the drag
    std::vector<Ref<GameObject>> hovered; // every element entered, leaf first
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    // The camera of the canvas under the press / the enter; null for overlay canvases.
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;

    bool IsPointerMoving() const { return delta != Vector2(0.f); }

private:
    EventSystem* _eventSystem;
};

} // namespace Engine::UI
