#pragma once
// The rectangle of a UI element, a component beside the object's Transform.
//
// The element's pivot sits at its Transform's local position; the rectangle is
// measured in the parent's units (canvas units under a canvas). Its size is
// the parent's size times (AnchorMax − AnchorMin) plus SizeDelta, and its
// anchored position is the pivot's offset from the anchor reference point,
// the point of the parent rectangle at lerp(AnchorMin, AnchorMax, Pivot).
// Moving the Transform moves the anchored position with it (tweens may move
// either); when the parent's rectangle changes, the element keeps its anchored
// position (the UI layout pass, or the next read, shifts the Transform).
//
// Corners are in the order lower-left, upper-left, upper-right, lower-right.
//
// Every change that can move a rectangle (its own values, its Transform's
// local pose, its parent or children, activation) queues the element with the
// UI system, which redoes only that part of the layout in its next pass.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Transform.h>
#include <array>
#include <cstdint>
#include <optional>

namespace Engine::UI {

class UISystem;

class RectTransform final : public Component, private TransformListener {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);

    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 p);
    // Lower-left corner's offset from the lower-left anchor, and upper-right's from the upper-right anchor.
    Vector2 OffsetMin();
    Vector2 OffsetMax();
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // Fills the parent: anchors 0..1, no offsets.
    void Stretch();
    // Anchored at one point of the parent (0..1 each axis), with that pivot, a size and an offset.
    void Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition = {0, 0},
               std::optional<Vector2> pivot = {});

    // The rectangle in its own local space (x, y of the lower-left corner relative to the pivot).
    Rect GetRect() const;
    Vector2 Size() const;
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // The element's parent rectangle, or null at the top (a canvas, or a loose element).
    RectTransform* ParentRect() const;

    // Canvas roots only: the canvas sets its own size (the screen in canvas units).
    void SetDrivenSize(std::optional<Vector2> size);

    // Brings the Transform in line after the parent rectangle changed. Called by
    // the layout pass and by every read of the anchored position.
    void Sync();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    // What the UI system's next layout pass has to redo for this element.
    enum : std::uint8_t {
        LayoutQueued = 1,      // in the system's queue
        LayoutSubtree = 2,     // this rectangle changed: its children and its layout groups follow
        LayoutOwnGroups = 4,   // its children changed: its layout groups place them again
        LayoutParentGroups = 8 // it moved or resized: its parent's layout groups place it again
                               // (passed on to the parent as LayoutOwnGroups)
    };
    void OnTransformChanged(Change change) override;
    void MarkLayout(std::uint8_t work);
    // The parent's rectangle, when the parent is a UI element.
    RectTransform* ParentElement() const;
    Vector2 AnchorReference() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.f, 100.f};
    std::optional<Vector2> _drivenSize;
    Vector2 _lastReference{0.f};
    bool _hasReference = false;
    std::uint8_t _layoutWork = 0;
    UISystem* _ui = nullptr; // set on Awake: marks before it are covered by OnEnable's
};

} // namespace Engine::UI
