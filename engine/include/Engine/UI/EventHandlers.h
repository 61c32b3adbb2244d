#pragma once
// The pointer events a component can receive. A component derives from the
// interfaces it wants; the event system finds them on the element under the
// pointer or the nearest of its ancestors that has one.
//
// When they arrive (in the input phase of the frame, after the touches of the
// frame are known, before Start and Update):
//   enter      the pointer came over the element (a finger: when it comes down)
//   down       press on the element
//   up         the press ends (to the element that took the press)
//   click      the press ends over the element that took it, with no drag in between elsewhere
//   exit       the pointer left the element (a finger: after its up and click)
//   initialize-potential-drag  at the press, to the element that may be dragged
//   begin-drag / drag / end-drag  once the pointer moved past the drag threshold

namespace Engine::UI {

class PointerEventData;

#define HALLPASS_UI_HANDLER(Interface, Method)                                                               \
    class Interface {                                                                                        \
    public:                                                                                                  \
        virtual ~Interface() = default;                                                                      \
        virtual void Method(PointerEventData& eventData) = 0;                                                \
    };

HALLPASS_UI_HANDLER(IPointerEnterHandler, OnPointerEnter)
HALLPASS_UI_HANDLER(IPointerExitHandler, OnPointerExit)
HALLPASS_UI_HANDLER(IPointerDownHandler, OnPointerDown)
HALLPASS_UI_HANDLER(IPointerUpHandler, OnPointerUp)
HALLPASS_UI_HANDLER(IPointerClickHandler, OnPointerClick)
HALLPASS_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag)
HALLPASS_UI_HANDLER(IBeginDragHandler, OnBeginDrag)
HALLPASS_UI_HANDLER(IDragHandler, OnDrag)
HALLPASS_UI_HANDLER(IEndDragHandler, OnEndDrag)

#undef HALLPASS_UI_HANDLER

} // namespace Engine::UI
