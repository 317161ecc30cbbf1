// The six planes of a camera's (or the sun's) view volume, for leaving out what cannot be seen.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace gallop {

class Frustum {
public:
    Frustum() = default;
    // From a GL projection × view matrix (clip space -w..w on every axis).
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box is surely outside; a box near a corner may pass (that is harmless).
    bool intersects(const Bounds& box) const;
    bool contains(const Vec3& point) const;

private:
    Vec4 planes_[6]{}; // xyz inward normal, w offset: inside when dot(n, p) + w >= 0
};

} // namespace gallop
