#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/ui/Rect.h"

namespace gallop::ui {

GALLOP_REGISTER(ScrollView, .property("horizontal", &ScrollView::horizontal)
                                .property("vertical", &ScrollView::vertical)
                                .property("inertia", &ScrollView::inertia))

void ScrollView::limits(Vec2& contentMin, Vec2& lo, Vec2& hi) const {
    contentMin = lo = hi = Vec2(0.f);
    const Rect* view = getComponent<Rect>();
    const Rect* c = content.get();
    if (!view || !c) return;
    Box viewBox = view->localBox();
    Vec2 pivotPoint, size;
    c->resolve(viewBox, pivotPoint, size);
    size = c->size(); // as laid out: a layout may have sized it to its children
    contentMin = pivotPoint - c->pivot * size - viewBox.min;
    Vec2 room = viewBox.size() - size;
    // Smaller than the viewport: stays at the top-left. Larger: may go up to `room` (negative).
    lo = glm::min(room, Vec2(0.f));
    hi = Vec2(0.f);
}

Vec2 ScrollView::normalizedPosition() const {
    Vec2 at, lo, hi;
    limits(at, lo, hi);
    Vec2 out(0.f);
    for (int k = 0; k < 2; ++k)
        if (lo[k] < hi[k]) out[k] = glm::clamp((hi[k] - at[k]) / (hi[k] - lo[k]), 0.f, 1.f);
    return out;
}

void ScrollView::scrollTo(Vec2 offset) {
    Rect* c = content.get();
    if (!c) return;
    Vec2 at, lo, hi;
    limits(at, lo, hi);
    Vec2 want = glm::clamp(-offset, lo, hi);
    c->anchoredPosition += want - at;
    velocity_ = Vec2(0.f);
}

void ScrollView::onPointerDown(const PointerEvent&) {
    // A touch on a gliding list stops it, as a finger on a spinning wheel would.
    velocity_ = Vec2(0.f);
}

void ScrollView::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = Vec2(0.f);
    frameMove_ = Vec2(0.f);
}

void ScrollView::onDrag(const PointerEvent& e) {
    Rect* c = content.get();
    const Rect* view = getComponent<Rect>();
    if (!c || !view) return;
    Vec2 move = view->screenToLocal(e.position) - view->screenToLocal(e.position - e.delta);
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;
    Vec2 at, lo, hi;
    limits(at, lo, hi);
    Vec2 next = glm::clamp(at + move, lo, hi);
    c->anchoredPosition += next - at;
    frameMove_ += next - at;
}

void ScrollView::onEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = Vec2(0.f);
}

void ScrollView::step(float dt) {
    Rect* c = content.get();
    if (!c || dt <= 0) return;
    if (dragging_) {
        // The speed of the last few frames, so a flick keeps going and a pause before letting go does not.
        Vec2 now = frameMove_ / dt;
        velocity_ = glm::mix(velocity_, now, std::min(1.f, dt * 12.f));
        frameMove_ = Vec2(0.f);
        return;
    }
    Vec2 at, lo, hi;
    limits(at, lo, hi);
    Vec2 next = at;
    if (inertia && glm::length(velocity_) > 1.f) {
        next = at + velocity_ * dt;
        velocity_ *= std::pow(glm::clamp(decelerationRate, 0.f, 1.f), dt);
    } else {
        velocity_ = Vec2(0.f);
    }
    Vec2 held = glm::clamp(next, lo, hi);
    bool allowed[2] = {horizontal, vertical};
    for (int k = 0; k < 2; ++k) {
        if (!allowed[k]) held[k] = at[k], velocity_[k] = 0;
        if (held[k] != next[k]) velocity_[k] = 0; // hit the end
    }
    c->anchoredPosition += held - at;
}

} // namespace gallop::ui
