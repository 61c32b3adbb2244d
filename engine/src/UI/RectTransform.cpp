#include <Engine/Core/GameObject.h>
#include <Engine/UI/RectTransform.h>

namespace Engine::UI {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::Size() const {
    if (_drivenSize)
        return *_drivenSize;
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2(0.f);
    return Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return Rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent || _drivenSize)
        return Vector2(0.f);
    const Rect p = parent->GetRect();
    const Vector2 anchor = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return Vector2(p.x, p.y) + Mul(Vector2(p.width, p.height), anchor);
}

void RectTransform::Sync() {
    const Vector2 reference = AnchorReference();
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
    t.SetLocalPosition(p);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Sync();
    _anchorMin = v;
    Sync();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    _anchorMax = v;
    Sync();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Sync();
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    _pivot = v;
    Sync();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    Sync();
    _sizeDelta = v;
    Sync();
}

Vector2 RectTransform::OffsetMin() {
    return AnchoredPosition() - Mul(_sizeDelta, _pivot);
}
Vector2 RectTransform::OffsetMax() {
    return AnchoredPosition() + Mul(_sizeDelta, Vector2(1.f) - _pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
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
    SetPivot(pivot ? *pivot : anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = GetRect();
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
