/*
 * Builds, composes and inverts the maps; in a product the right-hand map acts on a point first.
 */
#include "engine/ui/Affine.h"

#include <cmath>

namespace gallop::ui {

Affine Affine::rotate(float degrees) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // With y down, turning +x towards -y is what looks counter-clockwise.
    return {cs, -sn, sn, cs, 0, 0};
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A map squashed flat, such as a scale of 0 on one axis, has no inverse; the all-zero result
    // avoids a division by zero.
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float id = 1.f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine::uniformScale() const {
    return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d));
}

// Maps all four corners, since after a rotation any of them may be the leftmost or topmost.
Box Affine::bounds(const Box& local) const {
    Vec2 p[4] = {apply(local.min), apply({local.max.x, local.min.y}), apply(local.max),
                 apply({local.min.x, local.max.y})};
    Box out{p[0], p[0]};
    for (const Vec2& q : p) {
        out.min = glm::min(out.min, q);
        out.max = glm::max(out.max, q);
    }
    return out;
}

} // namespace gallop::ui
