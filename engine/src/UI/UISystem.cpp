#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/Graphic.h>
#include <Engine/UI/GraphicRaycaster.h>
#include <Engine/UI/GridLayoutGroup.h>
#include <Engine/UI/LayoutGroup.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>
#include <Engine/UI/VerticalLayoutGroup.h>
#include <algorithm>

namespace Engine::UI {
namespace {

// A pass that keeps finding work has met two groups that move each other's
// children back and forth; it stops there rather than hang the frame.
constexpr std::size_t MaxLayoutSteps = 1u << 16;

template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end())
        list.push_back(&item);
}

void CollectDraws(GameObject& go, float alpha, bool isRoot, std::vector<UIDrawItem>& items) {
    if (!go.ActiveInHierarchy())
        return;
    if (!isRoot)
        if (const Canvas* nested = go.GetComponent<Canvas>(); nested && !nested->Enabled())
            return;
    if (const CanvasGroup* group = go.GetComponent<CanvasGroup>(); group && group->Enabled())
        alpha = group->IgnoreParentGroups ? group->GetAlpha() : alpha * group->GetAlpha();
    Graphic* graphic = go.GetComponent<Graphic>();
    if (graphic && !graphic->Enabled())
        graphic = nullptr;
    const Mask* mask = go.GetComponent<Mask>();
    const bool masking = mask && mask->Enabled();
    if (masking)
        items.push_back({UIDrawItem::Kind::PushMask, graphic, alpha,
                         mask->ShowMaskGraphic && graphic && alpha > 0.f, go.GetComponent<RectTransform>()});
    else if (graphic && alpha > 0.f)
        items.push_back({UIDrawItem::Kind::Graphic, graphic, alpha, true, nullptr});
    for (Transform* child : go.GetTransform().Children())
        CollectDraws(child->GetGameObject(), alpha, false, items);
    if (masking)
        items.push_back({UIDrawItem::Kind::PopMask, graphic, alpha, false, go.GetComponent<RectTransform>()});
}

} // namespace

UISystem::UISystem(World& world) : _world(world) {
    InputSystem::Of(world); // the event system reads it: make sure it runs first in the input phase
    _world.AddSystem(FramePhase::Input, *this, 100);
    _world.AddSystem(FramePhase::Draw, *this, -100);
}

UISystem::~UISystem() {
    _world.RemoveSystem(*this);
}

void UISystem::Register(Canvas& canvas) {
    AddOnce(_canvases, canvas);
}
void UISystem::Unregister(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}
void UISystem::Register(GraphicRaycaster& r) {
    AddOnce(_raycasters, r);
}
void UISystem::Unregister(GraphicRaycaster& r) {
    std::erase(_raycasters, &r);
}
void UISystem::Register(EventSystem& e) {
    AddOnce(_eventSystems, e);
}
void UISystem::Unregister(EventSystem& e) {
    std::erase(_eventSystems, &e);
}

void UISystem::Dequeue(RectTransform& rect) {
    std::erase(_layoutQueue, &rect);
}
void UISystem::Register(LayoutGroup& group) {
    AddOnce(_layoutGroups, group);
    if (RectTransform* r = group.GetGameObject().GetComponent<RectTransform>())
        r->MarkLayout(RectTransform::LayoutOwnGroups);
}
void UISystem::Unregister(LayoutGroup& group) {
    std::erase(_layoutGroups, &group);
}
void UISystem::Register(CanvasGroup& group) {
    AddOnce(_canvasGroups, group);
    _drawListStale = true;
}
void UISystem::Unregister(CanvasGroup& group) {
    std::erase(_canvasGroups, &group);
    _drawListStale = true;
}
void UISystem::Register(Mask& mask) {
    AddOnce(_masks, mask);
    _drawListStale = true;
}
void UISystem::Unregister(Mask& mask) {
    std::erase(_masks, &mask);
    _drawListStale = true;
}

void UISystem::InvalidateLayout() {
    for (Canvas* canvas : _canvases)
        if (RectTransform* r = canvas->GetGameObject().GetComponent<RectTransform>())
            r->MarkLayout(RectTransform::LayoutSubtree);
    _drawListStale = true;
}

// Everything below `go` in line with its parent, and its layout groups applied, top down.
void UISystem::LayoutTree(GameObject& go) {
    if (!go.ActiveInHierarchy())
        return;
    if (RectTransform* r = go.GetComponent<RectTransform>()) {
        r->Sync();
        ++_stats.rectsSynced;
        // Done here: a queued element below needs no pass of its own.
        r->_layoutWork &=
            static_cast<std::uint8_t>(~(RectTransform::LayoutSubtree | RectTransform::LayoutOwnGroups));
    }
    ApplyGroups(go);
    for (Transform* child : go.GetTransform().Children())
        LayoutTree(child->GetGameObject());
}

void UISystem::ApplyGroups(GameObject& go) {
    GameObject* const outer = std::exchange(_placing, &go);
    if (VerticalLayoutGroup* group = go.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) {
        group->Apply();
        ++_stats.groupsApplied;
    }
    if (GridLayoutGroup* grid = go.GetComponent<GridLayoutGroup>(); grid && grid->Enabled()) {
        grid->Apply();
        ++_stats.groupsApplied;
    }
    _placing = outer;
}

void UISystem::UpdateLayout() {
    // Cheap whatever changed: the screen size and the scalers' plain fields are read here.
    // Only overlays are fitted; the mode is checked first, since finding a root walks the parents.
    for (Canvas* canvas : _canvases)
        if (canvas->Mode == RenderMode::ScreenSpaceOverlay && canvas->GetGameObject().ActiveInHierarchy())
            canvas->FitToScreen(Screen::Width(), Screen::Height());
    for (LayoutGroup* group : _layoutGroups)
        if (group->SettingsChanged())
            if (RectTransform* r = group->GetGameObject().GetComponent<RectTransform>())
                r->MarkLayout(RectTransform::LayoutOwnGroups);
    // Work found on the way (a group moving its children) joins the end of the queue.
    std::size_t step = 0;
    for (; step < _layoutQueue.size() && step < MaxLayoutSteps; ++step) {
        RectTransform* r = _layoutQueue[step];
        const std::uint8_t work = std::exchange(r->_layoutWork, std::uint8_t{0});
        GameObject& go = r->GetGameObject();
        if (!go.ActiveInHierarchy())
            continue; // activation queues it again
        if (work & RectTransform::LayoutSubtree)
            LayoutTree(go);
        else if (work & RectTransform::LayoutOwnGroups)
            ApplyGroups(go);
    }
    if (step < _layoutQueue.size()) {
        Log::Error("Engine.UI.UISystem: the layout did not settle (layout groups keep moving each other's "
                   "children); the rest waits for the next frame");
        _layoutQueue.erase(_layoutQueue.begin(), _layoutQueue.begin() + static_cast<std::ptrdiff_t>(step));
        return;
    }
    _layoutQueue.clear();
}

bool UISystem::DrawInputsChanged() {
    // Plain fields the list depends on, seen by comparing with what the last list used.
    bool changed = std::exchange(_drawListStale, false);
    for (CanvasGroup* group : _canvasGroups)
        changed |= group->TakeDrawChange();
    for (Mask* mask : _masks)
        changed |= mask->TakeDrawChange();
    return changed;
}

void UISystem::BuildDrawList() {
    std::vector<Canvas*>& roots = _roots;
    roots.clear();
    for (Canvas* c : _canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas())
            roots.push_back(c);
    // Overlay canvases by ascending sort order (ties: the older first), then world-space ones.
    // An insertion sort: stable, and unlike std::stable_sort it needs no buffer,
    // so the frame allocates nothing (a scene has a handful of canvases).
    const auto before = [](const Canvas* a, const Canvas* b) {
        const bool oa = a->Mode == RenderMode::ScreenSpaceOverlay,
                   ob = b->Mode == RenderMode::ScreenSpaceOverlay;
        if (oa != ob)
            return oa;
        return oa && a->SortOrder < b->SortOrder;
    };
    for (std::size_t i = 1; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        std::size_t j = i;
        while (j > 0 && before(c, roots[j - 1])) {
            roots[j] = roots[j - 1];
            --j;
        }
        roots[j] = c;
    }
    bool same = !DrawInputsChanged() && _drawList.size() == roots.size();
    for (std::size_t i = 0; same && i < roots.size(); ++i)
        same = _drawList[i].canvas == roots[i];
    if (same)
        return;
    ++_stats.drawListBuilds;
    // Reuse the item vectors from frame to frame.
    _drawList.resize(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        _drawList[i].canvas = roots[i];
        _drawList[i].items.clear();
        CollectDraws(roots[i]->GetGameObject(), 1.f, true, _drawList[i].items);
    }
}

void UISystem::Run(World&, FramePhase phase, float) {
    if (phase == FramePhase::Input) {
        if (EventSystem* events = CurrentEventSystem())
            events->Process(InputSystem::Of(_world));
    } else if (phase == FramePhase::Draw) {
        UpdateLayout();
        if (_drawListWanted)
            BuildDrawList();
    }
}

Canvas& CreateCanvas(World& world, std::string name, RenderMode mode, int sortOrder) {
    GameObject& go = world.CreateGameObject(std::move(name));
    go.AddComponent<RectTransform>();
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.Mode = mode;
    canvas.SortOrder = sortOrder;
    if (mode == RenderMode::ScreenSpaceOverlay)
        go.AddComponent<CanvasScaler>();
    go.AddComponent<GraphicRaycaster>();
    canvas.FitToScreen(Screen::Width(), Screen::Height());
    return canvas;
}

GameObject& CreateElement(std::string name, GameObject& parent) {
    GameObject& go = parent.GetWorld().CreateGameObject(std::move(name), &parent.GetTransform());
    go.AddComponent<RectTransform>();
    return go;
}

} // namespace Engine::UI
