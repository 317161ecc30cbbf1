// Pointer events as plain events, for code that wants them without a class of its own: put one
// on an entity with a graphic and connect to what you need (a steering wheel's drag, a hold).
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Element.h"
#include "engine/ui/PointerEvent.h"

namespace gallop::ui {

class PointerEvents : public Element,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler,
                      public DragHandler {
    GALLOP_COMPONENT(PointerEvents)
public:
    PointerEvents() : Element(0) {}

    Event<const PointerEvent&> pressed, released, clicked, dragBegan, dragged, dragEnded;

    void onPointerDown(const PointerEvent& e) override { pressed(e); }
    void onPointerUp(const PointerEvent& e) override { released(e); }
    void onPointerClick(const PointerEvent& e) override { clicked(e); }
    void onBeginDrag(const PointerEvent& e) override { dragBegan(e); }
    void onDrag(const PointerEvent& e) override { dragged(e); }
    void onEndDrag(const PointerEvent& e) override { dragEnded(e); }
};

} // namespace gallop::ui
