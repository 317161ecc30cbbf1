// A window onto content larger than itself: its own rectangle is the viewport, which clips the
// children's drawing and picking; `content` (a child) is dragged along the allowed axes, keeps
// gliding after release and slows down, and is held so that it always covers the viewport (or
// sits at its top-left when smaller). A drag that starts on a button in the list scrolls.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Element.h"
#include "engine/ui/PointerEvent.h"

namespace gallop::ui {

class Rect;

class ScrollView : public Element, public PointerDownHandler, public DragHandler {
    GALLOP_COMPONENT(ScrollView)
public:
    ScrollView() : Element(RoleScroll) {}

    Ref<Rect> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of the speed left after a second of gliding.
    float decelerationRate = 0.135f;

    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // The content's offset from its resting top-left place, 0..1 per axis of how far it can go.
    Vec2 normalizedPosition() const;
    // Moves the content so its top-left corner is `offset` canvas units in from the viewport's.
    void scrollTo(Vec2 offset);

    void onPointerDown(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

    // Called by the UI step once a frame, in real time: glide and keep the content in bounds.
    void step(float realDelta);

private:
    // How far the content could move each way: lo..hi of its offset from the viewport's top-left.
    void limits(Vec2& contentMin, Vec2& lo, Vec2& hi) const;

    Vec2 velocity_{0.f};
    Vec2 frameMove_{0.f};
    bool dragging_ = false;
};

} // namespace gallop::ui
