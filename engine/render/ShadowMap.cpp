#include "engine/render/ShadowMap.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace gallop {

ShadowMap::~ShadowMap() {
    destroy();
}

void ShadowMap::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = 0;
}

bool ShadowMap::resize(int size) {
    if (size == size_) return size_ > 0;
    destroy();
    if (size <= 0) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Hardware comparison with linear filtering gives a 2 × 2 soft edge for every tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::error("shadows: the ", size, " depth map is not usable; shadows off");
        destroy();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::fit(const Vec3& eye, const Vec3& forwardIn, float fovY, float aspect, float nearClip,
                    float distance, const Vec3& sunDirection) {
    // The bounding sphere of the view slice: its size never changes as the camera turns, so the
    // texel size stays put and snapping keeps edges still.
    const float t = std::tan(0.5f * fovY * kDeg2Rad);
    const float n = nearClip, f = std::max(distance, n + 1.f);
    const float s = t * t * (1.f + aspect * aspect); // squared half-diagonal over squared depth
    // On the axis, equally far from the near and far corners (or at the far plane, if nearer).
    const float centreZ = std::min(0.5f * (f + n) * (1.f + s), f);
    const float radius = std::sqrt((f - centreZ) * (f - centreZ) + f * f * s);
    const Vec3 forward = glm::normalize(forwardIn);
    const Vec3 centre = eye + forward * centreZ;

    const Vec3 dir = glm::normalize(sunDirection);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = Camera::viewFromPose(Vec3(0.f), lookRotation(dir, up));
    // Snap the centre, in light space, to whole texels.
    texelWorld_ = 2.f * radius / float(std::max(size_, 1));
    Vec3 c = Vec3(view * Vec4(centre, 1.f));
    c.x = std::floor(c.x / texelWorld_) * texelWorld_;
    c.y = std::floor(c.y / texelWorld_) * texelWorld_;
    // Casters up to 150 m towards the sun from the slice still throw their shadow into it.
    const float back = 150.f;
    const Mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - radius - back,
                                 -c.z + radius);
    lightViewProj_ = proj * view;
}

void ShadowMap::bindForWriting() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
}

} // namespace gallop
