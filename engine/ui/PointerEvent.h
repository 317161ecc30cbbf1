// What a press, drag or click on the UI tells the component that handles it, and the handler
// interfaces a component takes on to receive them. An event goes to the nearest entity, from the
// one under the pointer up through its parents, that has an enabled handler of its kind; every
// such handler on that entity gets it. Up goes where down went; a drag that starts over a control
// which does not drag (a button in a scrolling list) takes the pointer from it, and no click follows.
#pragma once

#include "engine/core/Math.h"

namespace gallop {
class Entity;
}

namespace gallop::ui {

struct PointerEvent {
    int pointerId = 0;         // 0 for the mouse; each finger its own
    Vec2 position{0.f};        // screen pixels, y down
    Vec2 delta{0.f};           // since the last event of this pointer
    Vec2 pressPosition{0.f};   // where it went down
    Entity* hit = nullptr;     // the topmost picked entity under the pointer now (may be null)
    Entity* pressed = nullptr; // the entity that took the press
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};

// Down and up over the same handler, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};

// Begins once the pointer has moved a little way from where it went down.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
    virtual void onDrag(const PointerEvent& e) = 0;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};

} // namespace gallop::ui
