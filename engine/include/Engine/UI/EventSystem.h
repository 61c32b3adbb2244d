#pragma once
// Turns the frame's touches (or, when no finger is down, the mouse) into
// pointer events on the topmost hit-testable UI element, and keeps the
// selected object.
//
// One per world is current: the first enabled one. It runs in the input phase
// of every frame, after the touches of the frame are known (see
// EventHandlers.h for what arrives when). A press clears the selection.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Input/Touch.h>
#include <Engine/UI/EventData.h>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class InputSystem;
} // namespace Engine

namespace Engine::UI {

class EventSystem final : public Component {
public:
    // The event system of the current world, or null.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* selected) { _selected = selected; }
    bool HasSelection() const { return CurrentSelectedGameObject() != nullptr; }

    // Pixels a pointer moves from its press before a drag begins (default 10).
    float PixelDragThreshold = 10.f;

    // Every UI element under the point, over all enabled canvases, topmost first:
    // overlay canvases by descending sort order, then world-space canvases by distance.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether a pointer (a finger id, or −1 for the mouse) is over a UI element now.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Runs one frame of pointer events from `input`. The world's UI step calls it.
    void Process(InputSystem& input);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& PointerData(int id, bool& created);
    void RemovePointer(int id);
    RaycastResult FirstHit(PointerEventData& data);
    void ProcessPress(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool canceled, bool exitAfter);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);

    Ref<GameObject> _selected;
    std::vector<std::unique_ptr<PointerEventData>> _pointers;
    mutable std::vector<RaycastResult> _hits; // reused per raycast
    // One pointer's state this frame, from a finger or from the mouse standing in for one.
    struct PointerSample {
        int id;
        Vector2 position;
        Vector2 delta;
        TouchPhase phase;
    };
    std::vector<PointerSample> _samples; // reused per frame
};

// Sends an event to components of one object, or of the nearest object in the
// hierarchy that has a handler. Returns the object that handled it, or null.
namespace ExecuteEvents {
template <class Handler>
bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&));
template <class Handler> GameObject* GetEventHandler(GameObject* start);
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                             void (Handler::*method)(PointerEventData&));
} // namespace ExecuteEvents

} // namespace Engine::UI

#include <Engine/Core/GameObject.h>

namespace Engine::UI::ExecuteEvents {

template <class Handler>
bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
    if (!target || !target->ActiveInHierarchy())
        return false;
    // Handlers may add or remove components: collect first, then call those still alive.
    std::vector<Ref<Component>> found;
    for (const auto& c : target->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            found.emplace_back(c.get());
    for (const Ref<Component>& r : found)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled())
            (dynamic_cast<Handler*>(c)->*method)(data);
    return !found.empty();
}

template <class Handler> GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* go = start; go;) {
        for (const auto& c : go->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
                return go;
        Transform* parent = go->GetTransform().Parent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

template <class Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data,
                             void (Handler::*method)(PointerEventData&)) {
    GameObject* handler = GetEventHandler<Handler>(start);
    if (handler)
        Execute<Handler>(handler, data, method);
    return handler;
}

} // namespace Engine::UI::ExecuteEvents
