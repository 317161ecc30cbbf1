// A value between minValue and maxValue, set by pressing or dragging along its track (the
// parent of the handle, else of the fill, else the slider's own rectangle) or by the arrows
// along its direction while focused. It keeps `fillRect` (anchored from the track's start to
// the value) and `handleRect` (anchored at the value) in step.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace gallop::ui {

class Rect;

class Slider : public Selectable, public DragHandler {
    GALLOP_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Direction direction = Direction::LeftToRight;
    Ref<Rect> fillRect;
    Ref<Rect> handleRect;
    // The share of the range one arrow press moves when the values are not whole numbers.
    float keyStep = 0.1f;
    Signal<float> onValueChanged;

    // Clamps (and rounds, for whole numbers); onValueChanged only when the value changes.
    void setValue(float v);
    void setValueSilently(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void onPointerDown(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent&) override {}
    bool moveWithin(Vec2 direction) override;

    // Moves the fill and the handle to the value (the layout pass calls it every frame).
    void syncVisuals() override;

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void setFromPointer(Vec2 screen);
    bool vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::BottomToTop;
    }
};

} // namespace gallop::ui
