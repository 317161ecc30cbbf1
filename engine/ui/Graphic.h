// A UI element that draws: its colour, whether it catches the pointer, and the tint that a
// button or toggle lays over it to show its state.
#pragma once

#include "engine/ui/Element.h"

namespace gallop::ui {

class Batcher;
class Rect;

class Graphic : public Element {
public:
    Vec4 colour{1.f};
    // Caught by pointer picking even when fully transparent, so an invisible image makes a touch area.
    bool raycastTarget = true;
    // Owned by the selectable that drives this graphic; multiplies the colour.
    Vec4 tint{1.f};

    Vec4 finalColour() const { return colour * tint; }
    // Adds this graphic's triangles for its laid-out rectangle.
    virtual void emit(Batcher& batcher, const Rect& rect) = 0;
    // What a pass without drawing keeps up to date of what emit would have worked out (a text's
    // lines, read by game code and tests); nothing for most graphics.
    virtual void place(const Rect&) {}

protected:
    Graphic() : Element(RoleGraphic) {}
};

} // namespace gallop::ui
