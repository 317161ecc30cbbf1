// The nine ways to pin something inside a box: a text inside its rectangle, a layout's children
// inside the layout, a rectangle to a corner of its parent.
#pragma once

#include "engine/core/Math.h"

namespace gallop::ui {

enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the alignment sits in a unit box, y down: TopLeft is (0, 0), BottomRight is (1, 1).
inline Vec2 alignPoint(Align a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

} // namespace gallop::ui
