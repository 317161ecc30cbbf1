// A 2D affine map (rotation, scale, translation) from a rectangle's own space to screen pixels.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Box.h"

namespace gallop::ui {

struct Affine {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise on screen for positive degrees, as with y up, although y points down here.
    static Affine rotate(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;
    Affine inverse() const;
    bool axisAligned() const { return b == 0 && c == 0; }
    // The screen pixels one local unit spans (the mean of both axes).
    float uniformScale() const;
    // The screen box that holds the mapped box.
    Box bounds(const Box& local) const;
};

} // namespace gallop::ui
