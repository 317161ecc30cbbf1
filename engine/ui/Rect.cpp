/*
 * Turns anchors, pivot, offset and size into a box inside the parent. place and span only fill in
 * the fields; resolve does the arithmetic from them.
 */
#include "engine/ui/Rect.h"

#include "engine/core/Register.h"

namespace gallop::ui {

GALLOP_REGISTER(Rect, .property("ignoreLayout", &Rect::ignoreLayout))

Rect& Rect::place(Align anchor, Vec2 position, Vec2 size) {
    Vec2 a = alignPoint(anchor);
    anchorMin = anchorMax = pivot = a;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

Rect& Rect::stretch(float left, float top, float right, float bottom) {
    return span({0, 0}, {1, 1}, left, top, right, bottom);
}

Rect& Rect::span(Vec2 lo, Vec2 hi, float left, float top, float right, float bottom) {
    anchorMin = lo;
    anchorMax = hi;
    // Margins shrink the size; the pivot moves by half the difference of opposite margins.
    sizeDelta = {-(left + right), -(top + bottom)};
    // With left 16, right 0 and pivot 0.5 in a parent 100 wide, the size is 84 and the offset 8:
    // the pivot lands at 58 and the left edge at 58 - 42 = 16.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, top * (1 - pivot.y) - bottom * pivot.y};
    return *this;
}

void Rect::resolve(const Box& parent, Vec2& pivotPoint, Vec2& size) const {
    Vec2 lo = parent.min + anchorMin * parent.size();
    Vec2 hi = parent.min + anchorMax * parent.size();
    // Margins wider than the parent give size zero, never a negative one.
    size = glm::max(hi - lo + sizeDelta, Vec2(0.f));
    pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
}

bool Rect::contains(Vec2 screen) const {
    if (!clip_.contains(screen)) return false;
    return localBox().contains(screenToLocal(screen));
}

} // namespace gallop::ui
