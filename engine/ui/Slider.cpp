/*
 * Turns presses, drags and arrow moves into a value within the slider's limits. Pointer positions
 * become a share of the track, arrow moves become a step, and both end in set(), which limits and
 * stores the value, moves the visuals, then raises the event. Direction is reduced to an axis and
 * a reversed flag, which input and drawing must apply alike or the handle would leave the pointer.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Register.h"
#include "engine/ui/Rect.h"

namespace gallop::ui {

GALLOP_REGISTER(Slider, .method("setValue", &Slider::setValue)
                            .property("value", &Slider::value)
                            .property("minValue", &Slider::minValue)
                            .property("maxValue", &Slider::maxValue)
                            .property("wholeNumbers", &Slider::wholeNumbers)
                            .property("interactable", static_cast<bool Slider::*>(&Slider::interactable))
                            .event("onValueChanged", &Slider::onValueChanged))

float Slider::clampValue(float v) const {
    // The limits may be given in falling order, but a clamp needs them sorted.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = glm::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // An unchanged value stops here, so dragging beyond an end doesn't raise the event again.
    if (v == value) return;
    value = v;
    // Comes before the event so that handlers find the fill and handle already moved.
    syncVisuals();
    if (notify) onValueChanged(value);
}

void Slider::setValue(float v) {
    set(v, true);
}

void Slider::setValueSilently(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0.f;
    // Clamped again because value and the limits are public and can change without passing through
    // set(). With falling limits both differences are negative: 7.5 between 10 and 0 gives 0.25.
    return glm::clamp((clampValue(value) - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::setFromPointer(Vec2 screen) {
    const Rect* track = nullptr;
    // The handle's parent wins; the fill is tried only if that yields no Rect.
    for (const Ref<Rect>& r : {handleRect, fillRect})
        if (Rect* part = r.get(); part && !track)
            if (Entity* p = part->entity().parent()) track = p->getComponent<Rect>();
    if (!track) track = getComponent<Rect>();
    if (!track) return;
    Box box = track->localBox();
    Vec2 local = track->screenToLocal(screen);
    int axis = vertical() ? 1 : 0;
    float span = box.max[axis] - box.min[axis];
    // A track with no extent has no position to read, so the value stays.
    if (span <= 0) return;
    float t = glm::clamp((local[axis] - box.min[axis]) / span, 0.f, 1.f);
    // Screen y grows downwards; a slider that fills upwards reads it the other way.
    if (reversed()) t = 1.f - t;
    setNormalizedValue(t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (interactable) setFromPointer(e.position);
}

void Slider::onBeginDrag(const PointerEvent& e) {
    if (interactable) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (interactable) setFromPointer(e.position);
}

bool Slider::moveWithin(Vec2 dir) {
    Vec2 along = vertical() ? Vec2(0, 1) : Vec2(1, 0);
    float d = glm::dot(dir, along);
    // A move mostly across the slider is reported as unhandled: (0.3, 0.95) on a horizontal one
    // gives 0.3.
    if (std::abs(d) < 0.5f) return false;
    // A disabled slider still claims moves along its axis, without changing.
    if (!interactable) return true;
    // Screen y points down, so "up" on a bottom-to-top slider is a rise.
    float sign = (d > 0 ? 1.f : -1.f) * (reversed() ? -1.f : 1.f);
    float step = wholeNumbers ? 1.f : (maxValue - minValue) * keyStep;
    setValue(value + sign * step);
    return true;
}

void Slider::syncVisuals() {
    float t = normalizedValue();
    int axis = vertical() ? 1 : 0;
    // The fill grows from the far end when reversed: at t = 0.3 it spans 0.7 to 1, with the handle
    // at 0.7.
    float lo = reversed() ? 1.f - t : 0.f, hi = reversed() ? 1.f : t;
    if (Rect* f = fillRect.get()) {
        f->anchorMin[axis] = lo;
        f->anchorMax[axis] = hi;
    }
    if (Rect* h = handleRect.get()) {
        float at = reversed() ? 1.f - t : t;
        h->anchorMin[axis] = h->anchorMax[axis] = at;
    }
}

} // namespace gallop::ui
