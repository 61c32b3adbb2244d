/*
 * Converts between a 0..1 value and a handle position on the line between two opposite track
 * corners. SetValue and OnDrag both clamp the value and then place the handle through
 * UpdateHandle; only a drag reports through OnValueChanged.
 */
#include "ui/ScrollBarBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/EventData.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/RectTransformUtility.h>
#include <array>

namespace Game::UI {

void ScrollBarBase::UpdateCorners() {
    const auto* track = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    if (!track)
        return;
    std::array<Engine::Vector3, 4> corners;
    track->GetWorldCorners(corners);
    _topPoint = corners[2];    // upper right
    _bottomPoint = corners[0]; // lower left
}

void ScrollBarBase::UpdateHandle() {
    Engine::UI::RectTransform* handle = _scrollbarHandler.Get();
    if (!handle)
        return;
    // The corners are read again on each placement, so a track that was moved or resized is
    // followed.
    UpdateCorners();
    Engine::Transform& t = handle->GetTransform();
    // A value of 0.25 lands a quarter of the way from the top point to the bottom point; the local
    // y is then pinned to 0.
    t.SetPosition(_topPoint + (_bottomPoint - _topPoint) * _value);
    Engine::Vector3 local = t.LocalPosition();
    local.y = 0.f;
    t.SetLocalPosition(local);
}

void ScrollBarBase::SetValue(float value) {
    _value = Engine::Math::Clamp01(value);
    UpdateHandle();
}

void ScrollBarBase::OnDrag(Engine::UI::PointerEventData& eventData) {
    try {
        Engine::GameObject* over = eventData.pointerCurrentRaycast.gameObject;
        Engine::UI::RectTransform* handle = _scrollbarHandler.Get();
        if (!over || !handle)
            return;
        // The pointer is projected onto the plane of whatever rectangle lies under it, which need
        // not be the track. With no such rectangle the drag is ignored.
        const auto* plane = over->GetComponent<Engine::UI::RectTransform>();
        Engine::Vector3 point;
        if (!plane || !Engine::UI::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                          *plane, eventData.position, eventData.pressEventCamera, point))
            return;
        const Engine::Vector3 handlePosition = handle->GetTransform().Position();
        point.x = handlePosition.x;
        point.z = handlePosition.z;
        UpdateCorners();
        const float span = Engine::Math::Distance(_topPoint, _bottomPoint);
        // A distance of 30 on a span of 120 gives 0.25. A track of zero size gives 0 instead of
        // dividing by zero.
        _value = span > 0.f ? Engine::Math::Clamp01(Engine::Math::Distance(_topPoint, point) / span) : 0.f;
        UpdateHandle();
        if (OnValueChanged)
            OnValueChanged(_value);
    } catch (...) {
        // A drag that cannot be followed leaves the bar as it was.
    }
}

} // namespace Game::UI
