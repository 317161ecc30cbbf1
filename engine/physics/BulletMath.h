// Conversions between the engine's glm types and Bullet's; internal to the physics layer.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Math.h"

namespace gallop::bt {

inline btVector3 vec(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion quat(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat quat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(const Vec3& p, const Quat& q) {
    return btTransform(quat(q), vec(p));
}

} // namespace gallop::bt
