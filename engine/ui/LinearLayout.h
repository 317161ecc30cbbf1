// Children one after another along an axis, `spacing` apart, aligned as a block. stretchChildren
// makes them as deep as the layout across the axis; expandChildren shares out the free length.
#pragma once

#include "engine/ui/Layout.h"

namespace gallop::ui {

class LinearLayout : public Layout {
public:
    bool stretchChildren = false;
    bool expandChildren = false;

    void arrange(const Box& box, std::vector<Child>& children) const override;
    Vec2 preferredSize(const Box& box, const std::vector<Child>& children) const override;

protected:
    explicit LinearLayout(int axis) : axis_(axis) {}
    // The axis of this pass; a layout that turns with the screen answers anew each time.
    virtual int axis() const { return axis_; }

private:
    int axis_; // 0 along x (a row), 1 along y (a column)
};

} // namespace gallop::ui
