// The engine's vector types: glm under short names, plus the few helpers every layer wants.
#pragma once

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gallop {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last), so that a yaw-only
// rotation turns about the up axis the way a rider expects.
Quat eulerDegrees(const Vec3& degrees);
Quat eulerDegrees(float x, float y, float z);
Vec3 toEulerDegrees(const Quat& q);
// A rotation that faces +Z along `forward` with `up` kept as close as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);
float clamp01(float v);
// Signed smallest difference between two angles in degrees, in [-180, 180).
float deltaAngle(float from, float to);

} // namespace gallop
