// Where a UI element sits: anchored to a part of its parent's rectangle, sized, and pivoted.
// Canvas units, y down: anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right,
// and a positive anchoredPosition.y moves down. The entity's Transform adds a turn about the
// pivot (its z angle, counter-clockwise on screen) and a scale (x, y); its position is not used.
// A new Rect fills its parent.
#pragma once

#include "engine/ui/Affine.h"
#include "engine/ui/Align.h"
#include "engine/ui/Element.h"

namespace gallop::ui {

class Rect : public Element {
    GALLOP_COMPONENT(Rect)
public:
    Rect() : Element(RoleRect) {}

    Vec2 anchorMin{0.f, 0.f};
    Vec2 anchorMax{1.f, 1.f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.f}; // from the anchors' reference point to the pivot
    Vec2 sizeDelta{0.f};        // the size beyond the span between the anchors
    bool ignoreLayout = false;  // a row, column or grid leaves this child where it is

    // Pins to one point of the parent with a fixed size; the pivot goes to the same point, so
    // `position` is the offset of that corner or edge (e.g. TopLeft, {20, 20}: 20 in and down).
    Rect& place(Align anchor, Vec2 position, Vec2 size);
    // Fills the parent, less the margins.
    Rect& stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Spans part of the parent, given in 0..1 of it, less the margins.
    Rect& span(Vec2 anchorMin, Vec2 anchorMax, float left = 0, float top = 0, float right = 0,
               float bottom = 0);
    // For fixed anchors this is the size; with stretched anchors the extra beyond the span.
    Rect& setSize(Vec2 size) {
        sizeDelta = size;
        return *this;
    }

    // The parent-space rectangle these fields give inside `parent` (pivot point and size).
    void resolve(const Box& parent, Vec2& pivotPoint, Vec2& size) const;

    // Results of the last layout pass.
    Vec2 size() const { return size_; }
    // The rectangle in its own space, with the pivot at the origin.
    Box localBox() const { return {-pivot * size_, (Vec2(1.f) - pivot) * size_}; }
    const Affine& toScreen() const { return toScreen_; }
    Box screenBox() const { return toScreen_.bounds(localBox()); }
    // The part of the screen its drawing is kept inside (the scroll views around it).
    const Box& clip() const { return clip_; }
    Vec2 screenToLocal(Vec2 screen) const { return toScreen_.inverse().apply(screen); }
    Vec2 localToScreen(Vec2 local) const { return toScreen_.apply(local); }
    // Inside the rectangle and its clip.
    bool contains(Vec2 screen) const;
    // Laid out at least once, and in the pass numbered so.
    uint64_t laidOutIn() const { return pass_; }

    // Written by the layout pass.
    void setComputed(Vec2 size, const Affine& toScreen, const Box& clip, uint64_t pass) {
        size_ = size;
        toScreen_ = toScreen;
        clip_ = clip;
        pass_ = pass;
    }

private:
    Vec2 size_{0.f};
    Affine toScreen_;
    Box clip_ = Box::everything();
    uint64_t pass_ = 0;
};

} // namespace gallop::ui
