/*
 * Converts between Euler angles and quaternions, builds facing rotations, and steps, blends and
 * compares plain numbers. The two Euler conversions share one axis order and must change together.
 * Angles go in and come out in degrees.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace gallop {

Quat eulerDegrees(float x, float y, float z) {
    Quat qy = glm::angleAxis(y * kDeg2Rad, Vec3(0, 1, 0));
    Quat qx = glm::angleAxis(x * kDeg2Rad, Vec3(1, 0, 0));
    Quat qz = glm::angleAxis(z * kDeg2Rad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Quat eulerDegrees(const Vec3& d) {
    return eulerDegrees(d.x, d.y, d.z);
}

Vec3 toEulerDegrees(const Quat& q) {
    // Inverse of the Y * X * Z order above.
    Mat4 m = glm::mat4_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 yaw and roll turn about the same axis, so yaw takes both: (90, 30, 10)
        // comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        return deg < 0 ? deg + 360.f : deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = glm::length(forward) > 1e-6f ? glm::normalize(forward) : Vec3(0, 0, 1);
    Vec3 r = glm::cross(up, f);
    // A forward along `up` gives no cross product, so the X axis stands in: straight up yields r =
    // (0, 0, 1).
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float deltaAngle(float from, float to) {
    // fmod keeps the sign and stays within one turn, so one correction is enough: 350 to 10 gives
    // -340, then 20.
    float d = std::fmod(to - from, 360.f);
    if (d < -180.f) d += 360.f;
    if (d >= 180.f) d -= 360.f;
    return d;
}

} // namespace gallop
