// An axis-aligned box: the extent of a mesh or a renderer in the world, for culling and shadows.
#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace gallop {

struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds fromCenterExtents(const Vec3& center, const Vec3& extents) {
        return {center - extents, center + extents};
    }
    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    void grow(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void grow(const Bounds& b) {
        if (!b.valid()) return;
        grow(b.min);
        grow(b.max);
    }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The box around this one after an affine transform (its eight corners, moved).
    Bounds transformed(const Mat4& m) const;
};

} // namespace gallop
