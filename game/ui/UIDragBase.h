#pragma once
// UIDragBase: a panel that follows the pointer while dragged (when CanDrag).

#include <Engine/Core/Component.h>
#include <Engine/UI/EventHandlers.h>
#include <functional>

namespace Game::UI {

class UIDragBase : public Engine::Component,
                   public Engine::UI::IBeginDragHandler,
                   public Engine::UI::IDragHandler,
                   public Engine::UI::IEndDragHandler {
public:
    bool CanDrag = true;
    bool IsDragging() const { return _isDragging; }
    std::function<void()> OnDragStarted;  // when a drag begins
    std::function<void()> OnDragFinished; // when it ends
    std::function<void()> OnDragUpdate;   // for derived panels; the base never calls it

    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

protected:
    bool _isDragging = false;
};

} // namespace Game::UI
