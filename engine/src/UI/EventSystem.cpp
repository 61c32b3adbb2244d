/*
 * Turns touches, or the left mouse button when no finger is down, into pointer events for UI
 * objects. Process updates the layout, gathers one list of samples and runs each through press,
 * move, drag or release. Every step casts a fresh ray or uses what the press stored in the
 * pointer's PointerEventData. That record lives from press to release and is then removed, so
 * hover exists only while a pointer is down. RaycastAll decides which object is on top.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/EventHandlers.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/GraphicRaycaster.h>
#include <Engine/UI/ImGuiLayer.h>
#include <Engine/UI/UISystem.h>
#include <algorithm>
#include <cmath>

namespace Engine::UI {
namespace {

constexpr int MousePointerId = -1;

GameObject* ParentOf(GameObject* go) {
    Transform* p = go ? go->GetTransform().Parent() : nullptr;
    return p ? &p->GetGameObject() : nullptr;
}

// Returns the nearest shared ancestor, which may be one of the two objects themselves, or null if
// they share none.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = ParentOf(x))
        for (GameObject* y = b; y; y = ParentOf(y))
            if (x == y)
                return x;
    return nullptr;
}

} // namespace

EventSystem* EventSystem::Current() {
    World* w = World::Current();
    if (!w)
        return nullptr;
    UISystem* ui = w->FindExtension<UISystem>();
    return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    UISystem::Of(GetWorld()).Register(*this);
}

// Unregisters first, then sends the exits, so handlers that run now no longer belong to a
// registered event system.
void EventSystem::OnDisable() {
    if (UISystem* ui = GetWorld().FindExtension<UISystem>())
        ui->Unregister(*this);
    // Pointers in progress are dropped; their elements see an exit.
    for (auto& p : _pointers)
        HandleEnterExit(*p, nullptr);
    _pointers.clear();
}

// Collects the hits of every raycaster and sorts them front to back, so the first result is the
// one that receives the event.
void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    UISystem* ui = GetWorld().FindExtension<UISystem>();
    if (!ui)
        return;
    const auto& raycasters = ui->Raycasters();
    std::vector<int> order; // registration index of each result's raycaster
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        const std::size_t before = results.size();
        raycasters[i]->Raycast(eventData, results);
        // Resize fills only the new entries: two hits from the first raycaster and one from the
        // second give 0, 0, 1.
        order.resize(results.size(), static_cast<int>(i));
        (void)before;
    }
    std::vector<std::size_t> index(results.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        index[i] = i;
    auto overlay = [&](const RaycastResult& r) {
        const Canvas* c = r.module ? r.module->GetCanvas() : nullptr;
        return !c || c->RootCanvasMode() == RenderMode::ScreenSpaceOverlay;
    };
    // Sorting indices instead of results keeps each hit linked to its entry in order. Being
    // stable, the sort leaves full ties in the order they were found.
    std::stable_sort(index.begin(), index.end(), [&](std::size_t ia, std::size_t ib) {
        const RaycastResult& a = results[ia];
        const RaycastResult& b = results[ib];
        const bool oa = overlay(a), ob = overlay(b);
        if (oa != ob)
            return oa; // overlay canvases cover the 3D view and what is in it
        if (a.module != b.module) {
            if (oa) {
                if (a.sortingOrder != b.sortingOrder)
                    return a.sortingOrder > b.sortingOrder;
                return order[ia] > order[ib]; // same order: the later canvas draws on top
            }
            // Between different raycasters in the 3D view the nearer hit wins. Equal distances,
            // and hits from the same raycaster, are settled by depth.
            if (a.distance != b.distance)
                return a.distance < b.distance;
        }
        return a.depth > b.depth;
    });
    std::vector<RaycastResult> sorted;
    sorted.reserve(results.size());
    for (std::size_t i : index)
        sorted.push_back(results[i]);
    results.swap(sorted);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const auto& p : _pointers)
        if (p->pointerId == pointerId)
            return static_cast<bool>(p->pointerEnter);
    // An unpressed mouse has no pointer record, so its position is tested with a temporary one
    // that sends no events.
    if (pointerId == MousePointerId) {
        PointerEventData probe(const_cast<EventSystem*>(this));
        probe.position = InputSystem::Of(GetWorld()).MousePosition();
        RaycastAll(probe, _hits);
        return !_hits.empty();
    }
    return false;
}

// Finds the record for an id or makes one. The created flag tells Process that there is no earlier
// position or press to build on.
PointerEventData& EventSystem::PointerData(int id, bool& created) {
    for (auto& p : _pointers)
        if (p->pointerId == id) {
            created = false;
            return *p;
        }
    _pointers.push_back(std::make_unique<PointerEventData>(this));
    _pointers.back()->pointerId = id;
    created = true;
    return *_pointers.back();
}

void EventSystem::RemovePointer(int id) {
    std::erase_if(_pointers, [id](const std::unique_ptr<PointerEventData>& p) { return p->pointerId == id; });
}

// The hit list is a shared buffer that the next raycast overwrites, so the front result is copied
// into the pointer data.
RaycastResult EventSystem::FirstHit(PointerEventData& data) {
    RaycastAll(data, _hits);
    data.pointerCurrentRaycast = _hits.empty() ? RaycastResult{} : _hits.front();
    return data.pointerCurrentRaycast;
}

// Sends exits and enters for a change of the object under the pointer. Ancestors common to both
// objects get neither: moving between two buttons in one panel does not exit the panel. A null
// newEnter exits everything hovered.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        for (Ref<GameObject>& h : data.hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    GameObject* oldEnter = data.pointerEnter.Get();
    if (oldEnter == newEnter)
        return;
    GameObject* common = CommonRoot(oldEnter, newEnter);
    for (GameObject* go = oldEnter; go && go != common; go = ParentOf(go)) {
        ExecuteEvents::Execute<IPointerExitHandler>(go, data, &IPointerExitHandler::OnPointerExit);
        // Drops references to destroyed objects as well, so the hovered list does not collect dead
        // entries.
        std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.Get() == go || !h; });
    }
    data.pointerEnter = newEnter;
    for (GameObject* go = newEnter; go && go != common; go = ParentOf(go)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(go, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(go);
    }
}

// Resets the record for a new press, then fixes which objects will receive the release, click and
// drag that follow.
void EventSystem::ProcessPress(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = Vector2(0.f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    const RaycastResult hit = FirstHit(data);
    data.pointerPressRaycast = hit;
    GameObject* over = hit.gameObject;

    // A new press ends the selection made by the last click.
    SetSelectedGameObject(nullptr);

    if (data.pointerEnter.Get() != over)
        HandleEnterExit(data, over);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data, &IPointerDownHandler::OnPointerDown);
    // With no pointer-down handler, the click handler counts as pressed; otherwise an object that
    // handles only clicks could never match in ProcessRelease.
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data.pointerPress = pressed;
    data.clickCount = 1;
    data.pressEventCamera = hit.module ? hit.module->EventCamera() : nullptr;

    // The drag receiver is chosen at press time, and later movement does not change it even when
    // the pointer leaves the object.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Sends pointer up, then the click, then the end of a drag, and clears the press state last
// because those handlers receive the same data.
void EventSystem::ProcessRelease(PointerEventData& data, bool canceled, bool exitAfter) {
    GameObject* over = FirstHit(data).gameObject;
    GameObject* press = data.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the press and release to resolve to the same handler, so sliding off a button
    // before letting go cancels it.
    if (!canceled && press && press == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, data, &IEndDragHandler::OnEndDrag);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
    if (exitAfter)
        HandleEnterExit(data, nullptr);
}

void EventSystem::ProcessMove(PointerEventData& data) {
    GameObject* over = FirstHit(data).gameObject;
    if (data.pointerEnter.Get() != over)
        HandleEnterExit(data, over);
}

// Starts the drag once the pointer is far enough from the press position, then reports movement to
// the object chosen at press time.
void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag)
        return;
    if (!data.dragging) {
        const float moved = glm::length(data.position - data.pressPosition);
        // Measured from the press point rather than per frame, so slow movement adds up until it
        // crosses the threshold.
        if (data.useDragThreshold && moved < PixelDragThreshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        // The drag takes the pointer over: the pressed element lets go and gets no click.
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    if (data.IsPointerMoving())
        if (GameObject* target = data.pointerDrag.Get())
            ExecuteEvents::Execute<IDragHandler>(target, data, &IDragHandler::OnDrag);
}

// Layout is brought up to date first, so that the raycasts test the rectangles of this frame.
void EventSystem::Process(InputSystem& input) {
    if (!IsActiveAndEnabled())
        return;
    UISystem::Of(GetWorld()).UpdateLayout();

    // The mouse stands in for one finger when no finger is down, so the UI
    // behaves the same with either: events only while the button is pressed.
    std::vector<PointerSample>& samples = _samples;
    samples.clear();
    if (input.TouchCount() > 0) {
        for (const Touch& t : input.Touches())
            samples.push_back({t.fingerId, t.position, t.deltaPosition, t.phase});
    } else {
        const ImGuiLayer* imgui = GetWorld().FindExtension<ImGuiLayer>();
        const bool overPanel = imgui && imgui->WantsPointer();
        // A press over an ImGui panel is withheld from the UI, but a release is not, so a press
        // that began on the UI still ends when let go over a panel.
        const bool down = input.MouseDownThisFrame(MouseButton::Left) && !overPanel;
        const bool up = input.MouseUpThisFrame(MouseButton::Left);
        const bool held = input.MouseHeld(MouseButton::Left);
        const Vector2 pos = input.MousePosition();
        bool created = false;
        bool tracked = false;
        for (auto& p : _pointers)
            tracked = tracked || p->pointerId == MousePointerId;
        Vector2 delta{0.f};
        if (tracked)
            delta = pos - PointerData(MousePointerId, created).position;
        // Press and release fell within one frame; both samples are sent so that a quick click is
        // not lost.
        if (down && up && !held) {
            samples.push_back({MousePointerId, pos, delta, TouchPhase::Began});
            samples.push_back({MousePointerId, pos, Vector2(0.f), TouchPhase::Ended});
        } else if (down) {
            if (tracked) // released and pressed again within the frame
                samples.push_back({MousePointerId, pos, delta, TouchPhase::Ended});
            samples.push_back({MousePointerId, pos, Vector2(0.f), TouchPhase::Began});
        } else if (tracked && (up || !held)) {
            samples.push_back({MousePointerId, pos, delta, TouchPhase::Ended});
        } else if (tracked) {
            samples.push_back({MousePointerId, pos, delta,
                               delta == Vector2(0.f) ? TouchPhase::Stationary : TouchPhase::Moved});
        }
    }

    for (const PointerSample& s : samples) {
        bool created = false;
        PointerEventData& data = PointerData(s.id, created);
        data.position = s.position;
        // A new record has no earlier position, so any delta from the sample would be a false
        // jump.
        data.delta = created ? Vector2(0.f) : s.delta;
        data.button = PointerButton::Left;
        switch (s.phase) {
        case TouchPhase::Began:
            ProcessPress(data);
            ProcessMove(data);
            ProcessDrag(data);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (created) // a finger that was down before this event system began: treat as a press
                ProcessPress(data);
            ProcessMove(data);
            ProcessDrag(data);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            ProcessRelease(data, s.phase == TouchPhase::Canceled, true);
            // Handlers still needed the record during the release, so it is removed only
            // afterwards.
            RemovePointer(s.id);
            break;
        }
    }
    // Fingers that vanished without an end (input reset) are let go.
    if (input.TouchCount() > 0) {
        // The index advances only past kept pointers, since a removal moves the next one into the
        // same place.
        for (std::size_t i = 0; i < _pointers.size();) {
            const int id = _pointers[i]->pointerId;
            const bool present =
                id == MousePointerId || std::any_of(input.Touches().begin(), input.Touches().end(),
                                                    [id](const Touch& t) { return t.fingerId == id; });
            if (present) {
                ++i;
                continue;
            }
            // Released as canceled, so the elements see pointer up, end of drag and exit, but no
            // click.
            ProcessRelease(*_pointers[i], true, true);
            RemovePointer(id);
        }
    }
}

} // namespace Engine::UI
