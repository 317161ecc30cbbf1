// The sun's depth map: an orthographic view from the sun around the part of the camera's view
// within the shadow distance, snapped to whole texels so shadows do not crawl as the camera moves.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Gl.h"

namespace gallop {

class ShadowMap {
public:
    ~ShadowMap();
    // (Re)makes the depth texture at `size`; 0 frees it.
    bool resize(int size);
    int size() const { return size_; }
    // The light's view-projection for a camera (position, forward, vertical fov, aspect) with the sun
    // shining along `sunDirection`, covering [near, distance] of the view.
    void fit(const Vec3& eye, const Vec3& forward, float fovYDegrees, float aspect, float nearClip,
             float distance, const Vec3& sunDirection);
    const Mat4& lightViewProjection() const { return lightViewProj_; }
    float texelWorldSize() const { return texelWorld_; }

    void bindForWriting();
    GLuint texture() const { return texture_; }
    void destroy();

private:
    int size_ = 0;
    GLuint texture_ = 0, framebuffer_ = 0;
    Mat4 lightViewProj_{1.f};
    float texelWorld_ = 0.1f;
};

} // namespace gallop
