#include "engine/render/Frustum.h"

namespace gallop {

Frustum::Frustum(const Mat4& m) {
    // Gribb and Hartmann: each plane is the fourth row of the matrix plus or minus another row.
    const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                         {m[0][1], m[1][1], m[2][1], m[3][1]},
                         {m[0][2], m[1][2], m[2][2], m[3][2]},
                         {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int i = 0; i < 3; ++i) {
        planes_[2 * i] = row[3] + row[i];
        planes_[2 * i + 1] = row[3] - row[i];
    }
    for (Vec4& p : planes_) {
        const float len = glm::length(Vec3(p));
        if (len > 0.f) p /= len;
    }
}

bool Frustum::intersects(const Bounds& b) const {
    if (!b.valid()) return false;
    const Vec3 c = b.center(), e = b.extents();
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        // The box's reach towards the plane's inside: its centre's distance plus its projected radius.
        const float r = e.x * std::abs(n.x) + e.y * std::abs(n.y) + e.z * std::abs(n.z);
        if (glm::dot(n, c) + p.w + r < 0.f) return false;
    }
    return true;
}

bool Frustum::contains(const Vec3& point) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), point) + p.w < 0.f) return false;
    return true;
}

} // namespace gallop
