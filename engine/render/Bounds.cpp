#include "engine/render/Bounds.h"

namespace gallop {

Bounds Bounds::transformed(const Mat4& m) const {
    if (!valid()) return {};
    // Arvo's method: each output axis is the translation plus the extreme of each column term.
    Bounds out;
    const Vec3 t(m[3]);
    out.min = out.max = t;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            const float a = m[col][row] * min[col];
            const float b = m[col][row] * max[col];
            out.min[row] += a < b ? a : b;
            out.max[row] += a < b ? b : a;
        }
    }
    return out;
}

} // namespace gallop
