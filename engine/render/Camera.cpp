#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Register.h"
#include "engine/core/Viewpoint.h"

namespace gallop {

GALLOP_REGISTER(Camera, .property("fieldOfView", &Camera::fieldOfView)
                            .property("nearClip", &Camera::nearClip)
                            .property("farClip", &Camera::farClip))

Camera* Camera::main() {
    // Only cameras sign on as viewpoints.
    return static_cast<Camera*>(Viewpoint::main());
}

void Camera::onEnable() {
    Viewpoint::add(*this);
}

void Camera::onDisable() {
    Viewpoint::remove(*this);
}

Mat4 Camera::view() const {
    return viewFromPose(transform().position(), transform().rotation());
}

Mat4 Camera::viewFromPose(const Vec3& eye, const Quat& rotation) {
    // The world is laid out with +X to the right of +Z forward (see lookRotation), the mirror of
    // GL's convention: flip Z so the camera's right is the screen's right. The flip turns triangle
    // winding over, which is why the 3D passes take clockwise faces as front faces.
    const Mat4 toWorld = glm::translate(Mat4(1.f), eye) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(toWorld);
}

Mat4 Camera::projection(float aspect) const {
    const float n = std::max(nearClip, 1e-3f);
    const float f = std::max(farClip, n * 1.01f);
    Mat4 p = glm::perspective(glm::clamp(fieldOfView, 1.f, 179.f) * kDeg2Rad, std::max(aspect, 1e-3f), n, f);
    // Added to x and y in proportion to w, so after the divide every point moves by the shift.
    p[2][0] -= lensShift.x;
    p[2][1] -= lensShift.y;
    return p;
}

Vec3 Camera::worldToScreen(const Vec3& world, float width, float height) const {
    const Vec4 clip = projection(width / std::max(height, 1.f)) * view() * Vec4(world, 1.f);
    const Vec3 eyeOffset = world - transform().position();
    const float ahead = glm::dot(eyeOffset, transform().forward());
    if (std::abs(clip.w) < 1e-6f) return Vec3(0.f, 0.f, ahead);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height, ahead);
}

void Camera::screenRay(Vec2 pixel, float width, float height, Vec3& origin, Vec3& direction) const {
    const Mat4 inv = glm::inverse(projection(width / std::max(height, 1.f)) * view());
    const Vec2 ndc(pixel.x / width * 2.f - 1.f, 1.f - pixel.y / height * 2.f);
    Vec4 a = inv * Vec4(ndc, -1.f, 1.f);
    Vec4 b = inv * Vec4(ndc, 1.f, 1.f);
    const Vec3 pa = Vec3(a) / a.w, pb = Vec3(b) / b.w;
    origin = transform().position();
    direction = glm::normalize(pb - pa);
}

} // namespace gallop
