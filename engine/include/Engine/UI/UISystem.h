#pragma once
// The UI of one world: its canvases and hit testers, the layout pass and the
// event system's frame step, and the list the drawing module draws from.
//
// When it runs: the event system in the input phase (after the input system),
// the layout pass at the start of the draw phase (before the drawing module).
//
// Layout is incremental: elements queue themselves when something that moves
// a rectangle changes (see RectTransform), and a pass redoes only those
// subtrees and the layout groups around them; a steady screen costs a glance
// at each root canvas and layout group. The draw list is made anew only when
// what it holds may have changed (activation, enabling, order, canvas-group
// alpha, masks).

#include <Engine/Core/World.h>
#include <Engine/UI/Canvas.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine::UI {

class Canvas;
class GraphicRaycaster;
class Graphic;
class Mask;
class RectTransform;
class EventSystem;
class CanvasGroup;
class LayoutGroup;

// One step of drawing a root canvas, in order.
struct UIDrawItem {
    enum class Kind : std::uint8_t { Graphic, PushMask, PopMask };
    Kind kind = Kind::Graphic;
    Graphic* graphic = nullptr; // Graphic: what to draw; PushMask: the mask's shape (may be null)
    float alpha = 1.f;   // canvas-group alpha times the graphic's own colour alpha is applied by the drawer
    bool visible = true; // PushMask: whether the shape itself is drawn
    RectTransform* rect = nullptr; // PushMask / PopMask: the clipping rectangle
};

struct UICanvasDraw {
    Canvas* canvas = nullptr;
    std::vector<UIDrawItem> items;
};

// What the layout and draw-list passes did so far; tests read it to prove a steady frame does nothing.
struct UILayoutStats {
    std::uint64_t rectsSynced = 0;    // rectangles a layout pass brought in line
    std::uint64_t groupsApplied = 0;  // layout groups that placed their children
    std::uint64_t drawListBuilds = 0; // times the draw list was made anew
};

class UISystem final : public WorldExtension, public WorldSystem {
public:
    explicit UISystem(World& world);
    ~UISystem() override;
    static UISystem& Of(World& world) { return world.Extension<UISystem>(); }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(GraphicRaycaster& raycaster);
    void Unregister(GraphicRaycaster& raycaster);
    const std::vector<GraphicRaycaster*>& Raycasters() const { return _raycasters; }
    void Register(EventSystem& eventSystem);
    void Unregister(EventSystem& eventSystem);
    // The first enabled event system, or null.
    EventSystem* CurrentEventSystem() const {
        return _eventSystems.empty() ? nullptr : _eventSystems.front();
    }

    // Fits overlay roots to the screen and settles every rectangle and layout group
    // that changed since the last pass.
    void UpdateLayout();
    // Overlay canvases in draw order (ascending sort order), then world-space ones. Made in the draw
    // phase once something draws it (WantDrawList): a headless run never builds it.
    const std::vector<UICanvasDraw>& DrawList() const { return _drawList; }
    void BuildDrawList();
    // Returns whether the list was already wanted; the renderer asks at its first frame.
    bool WantDrawList() { return std::exchange(_drawListWanted, true); }

    void Run(World& world, FramePhase phase, float deltaTime) override;

    const UILayoutStats& Stats() const { return _stats; }
    // Lays every canvas out anew in the next pass, as each frame once did; for a
    // change no element can see (and for tests that compare with a full pass).
    void InvalidateLayout();

    // Bookkeeping for the UI components: the queue of elements to lay out, the
    // layout groups whose settings are watched, and what the draw list depends on.
    void Enqueue(RectTransform& rect) { _layoutQueue.push_back(&rect); }
    void Dequeue(RectTransform& rect);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void Register(CanvasGroup& group);
    void Unregister(CanvasGroup& group);
    void Register(Mask& mask);
    void Unregister(Mask& mask);
    void MarkDrawListStale() { _drawListStale = true; }

private:
    friend class RectTransform;
    void LayoutTree(GameObject& go);
    void ApplyGroups(GameObject& go);
    bool DrawInputsChanged();

    World& _world;
    std::vector<Canvas*> _canvases;
    std::vector<GraphicRaycaster*> _raycasters;
    std::vector<EventSystem*> _eventSystems;
    std::vector<UICanvasDraw> _drawList;
    std::vector<Canvas*> _roots; // reused by BuildDrawList
    std::vector<RectTransform*> _layoutQueue;
    std::vector<LayoutGroup*> _layoutGroups;
    std::vector<CanvasGroup*> _canvasGroups;
    std::vector<Mask*> _masks;
    UILayoutStats _stats;
    GameObject* _placing = nullptr; // whose layout groups are placing their children now
    bool _drawListWanted = false;
    bool _drawListStale = true;
};

// Makes a root canvas object with a RectTransform, Canvas, CanvasScaler and GraphicRaycaster.
Canvas& CreateCanvas(World& world, std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                     int sortOrder = 0);
// Makes a UI element object (with a RectTransform) under `parent`.
GameObject& CreateElement(std::string name, GameObject& parent);

} // namespace Engine::UI
