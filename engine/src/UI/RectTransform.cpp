/*
 * Computes a UI element's rectangle from its parent's and keeps the element in place when the
 * parent or its own anchors change. The transform holds the position; the anchored position is the
 * local position less a reference point on the parent, and Sync moves the element along when that
 * point moves. Setters for anchors, pivot and size sync, then call MarkLayout, which gathers work
 * bits and queues the element on the UISystem. UpdateLayout drains that queue, syncing top down
 * through LayoutTree. Awake has to come first, since it fetches the system the other callbacks
 * use.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>

namespace Engine::UI {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

void RectTransform::Awake() {
    _ui = &UISystem::Of(GetWorld());
    GetTransform().SetListener(this);
}

void RectTransform::OnEnable() {
    // Coming back: it may have missed its parent's changes while it was inactive.
    MarkLayout(LayoutSubtree | LayoutParentGroups);
    _ui->MarkDrawListStale();
}

void RectTransform::OnDisable() {
    // Leaving: the parent's layout groups close the gap (destruction disables first).
    if (RectTransform* parent = ParentRect())
        parent->MarkLayout(LayoutOwnGroups);
    _ui->MarkDrawListStale();
}

void RectTransform::OnDestroy() {
    GetTransform().SetListener(nullptr);
    // The queue holds plain pointers that UpdateLayout dereferences, so a queued element must
    // leave it before it goes away.
    if (_layoutWork & LayoutQueued)
        _ui->Dequeue(*this);
    _layoutWork = 0;
    // Removed alone, it leaves its children with no parent rectangle to follow.
    for (Transform* child : GetTransform().Children())
        if (RectTransform* r = child->GetGameObject().GetComponent<RectTransform>())
            r->MarkLayout(LayoutSubtree);
}

void RectTransform::OnTransformChanged(Change change) {
    switch (change) {
    case Change::LocalPose:
        // The element's own position enters neither its size nor its children's references, so
        // only the parent's groups may need to place it again.
        MarkLayout(LayoutParentGroups);
        break;
    case Change::Parent:
        MarkLayout(LayoutSubtree | LayoutParentGroups);
        _ui->MarkDrawListStale();
        break;
    case Change::Children:
        MarkLayout(LayoutOwnGroups);
        _ui->MarkDrawListStale();
        break;
    }
}

void RectTransform::MarkLayout(std::uint8_t work) {
    if (!_ui)
        return; // not awoken yet: OnEnable marks it
    if (work & LayoutParentGroups) {
        // Queued on the parent, so that many children moving cost one placement; a
        // group placing its children needs no second look at them.
        if (RectTransform* parent = ParentRect(); parent && &parent->GetGameObject() != _ui->_placing)
            parent->MarkLayout(LayoutOwnGroups);
        // This bit is not stored here: it has become LayoutOwnGroups on the parent. If it was the
        // only work, the element itself stays out of the queue.
        work &= static_cast<std::uint8_t>(~LayoutParentGroups);
        if (!work)
            return;
    }
    // LayoutQueued mirrors membership of the queue, so repeated marks add bits but no second
    // entry. UpdateLayout clears the bits before it works on an element, so a mark made during
    // that work queues it again.
    if (!(_layoutWork & LayoutQueued))
        _ui->Enqueue(*this);
    _layoutWork |= work | LayoutQueued;
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
    if (_drivenSize)
        return *_drivenSize;
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2(0.f);
    // With a parent of 800 x 600, anchors (0, 0) to (1, 0.5) and a delta of (-20, 10), the size is
    // 780 x 310. Nothing is cached: each call climbs until it meets a driven size or has no parent
    // rectangle.
    return Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    // Local space has its origin at the pivot: 200 x 100 with pivot (0.5, 0) spans x -100 to 100
    // and y 0 to 100.
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent || _drivenSize)
        return Vector2(0.f);
    const Rect p = parent->GetRect();
    // The pivot picks the point between the two anchors. With both anchors at (0, 1) in an 800 x
    // 600 parent with a centred pivot, the reference is (-400, 300).
    const Vector2 anchor = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return Vector2(p.x, p.y) + Mul(Vector2(p.width, p.height), anchor);
}

void RectTransform::SetDrivenSize(std::optional<Vector2> size) {
    if (size == _drivenSize)
        return;
    _drivenSize = size;
    MarkLayout(LayoutSubtree | LayoutParentGroups);
}

void RectTransform::Sync() {
    const Vector2 reference = AnchorReference();
    // The first call only records the reference, as there is no earlier one to measure a shift
    // from. Later, if the reference x goes from 400 to 500, a local x of 390 becomes 490 and the
    // anchored x stays -10.
    if (_hasReference && reference != _lastReference) {
        Transform& t = GetTransform();
        Vector3 p = t.LocalPosition();
        p.x += reference.x - _lastReference.x;
        p.y += reference.y - _lastReference.y;
        t.SetLocalPosition(p);
    }
    _lastReference = reference;
    _hasReference = true;
}

Vector2 RectTransform::AnchoredPosition() {
    Sync();
    const Vector3 p = GetTransform().LocalPosition();
    return Vector2(p.x, p.y) - _lastReference;
}

void RectTransform::SetAnchoredPosition(Vector2 anchored) {
    Sync();
    Transform& t = GetTransform();
    Vector3 p = t.LocalPosition();
    p.x = _lastReference.x + anchored.x;
    p.y = _lastReference.y + anchored.y;
    // Reading back (p − reference) may round to another value: layout groups compare
    // and set again, which must not count as a move.
    if (p != t.LocalPosition())
        t.SetLocalPosition(p);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SetAnchors(v, _anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    SetAnchors(_anchorMin, v);
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // An element not synced before records its reference under the old anchors here. Without this,
    // the second Sync would be the first and only record, and the element would not follow its new
    // anchors.
    Sync();
    if (min == _anchorMin && max == _anchorMax)
        return;
    _anchorMin = min;
    _anchorMax = max;
    Sync();
    MarkLayout(LayoutSubtree | LayoutParentGroups);
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    if (v == _pivot)
        return;
    _pivot = v;
    Sync();
    MarkLayout(LayoutSubtree | LayoutParentGroups);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    if (v == _sizeDelta)
        return;
    _sizeDelta = v;
    Sync();
    MarkLayout(LayoutSubtree | LayoutParentGroups);
}

Vector2 RectTransform::OffsetMin() {
    // This is the lower-left corner measured from the lower-left anchor; the parent's size cancels
    // out, which leaves only the delta's share.
    return AnchoredPosition() - Mul(_sizeDelta, _pivot);
}
Vector2 RectTransform::OffsetMax() {
    return AnchoredPosition() + Mul(_sizeDelta, Vector2(1.f) - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The upper-right corner stays put. With pivot 0.5, delta 100 and anchored 0, moving the
    // minimum from -50 to -30 gives offset 20, delta 80 and anchored 10, so the maximum is still
    // 50.
    const Vector2 offset = v - OffsetMin();
    const Vector2 anchored = AnchoredPosition();
    SetSizeDelta(_sizeDelta - offset);
    SetAnchoredPosition(anchored + Mul(offset, Vector2(1.f) - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    const Vector2 anchored = AnchoredPosition();
    SetSizeDelta(_sizeDelta + offset);
    SetAnchoredPosition(anchored + Mul(offset, _pivot));
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 anchoredPosition,
                          std::optional<Vector2> pivot) {
    SetAnchors(anchor, anchor);
    // Without a pivot the anchor serves as one, so anchor (1, 1) at position (0, 0) sits flush
    // inside the parent's upper-right corner.
    SetPivot(pivot ? *pivot : anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = GetRect();
    // The order is lower left, upper left, upper right, lower right, with y pointing up.
    corners[0] = {r.x, r.y, 0.f};
    corners[1] = {r.x, r.YMax(), 0.f};
    corners[2] = {r.XMax(), r.YMax(), 0.f};
    corners[3] = {r.XMax(), r.y, 0.f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    const Matrix4& m = GetTransform().LocalToWorldMatrix();
    for (Vector3& c : corners)
        c = Vector3(m * Vector4(c, 1.f));
}

} // namespace Engine::UI
