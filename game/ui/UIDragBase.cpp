#include "ui/UIDragBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/EventData.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/RectTransformUtility.h>

namespace Game::UI {

void UIDragBase::OnBeginDrag(Engine::UI::PointerEventData&) {
    if (!CanDrag)
        return;
    _isDragging = true;
    if (OnDragStarted)
        OnDragStarted();
}

void UIDragBase::OnEndDrag(Engine::UI::PointerEventData&) {
    if (!CanDrag)
        return;
    _isDragging = false;
    if (OnDragFinished)
        OnDragFinished();
}

void UIDragBase::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (!CanDrag)
        return;
    Engine::GameObject* over = eventData.pointerCurrentRaycast.gameObject;
    if (!over)
        return;
    const auto* plane = over->GetComponent<Engine::UI::RectTransform>();
    Engine::Vector3 point;
    if (plane && Engine::UI::RectTransformUtility::ScreenPointToWorldPointInRectangle(
                     *plane, eventData.position, eventData.pressEventCamera, point))
        GetTransform().SetPosition(point);
}

} // namespace Game::UI
