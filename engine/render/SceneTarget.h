// The multisampled offscreen colour and depth buffers the 3D pass draws into when MSAA is on,
// resolved into the window's back buffer before the UI goes on top.
#pragma once

#include "engine/render/Gl.h"

namespace gallop {

class SceneTarget {
public:
    ~SceneTarget();
    // Makes (or keeps) buffers of this size and sample count; false when the driver refuses.
    bool ensure(int width, int height, int samples);
    void destroy();
    void bind() const;
    // Copies the resolved colour into the default framebuffer.
    void resolve() const;

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    // GLES resolves only between matching formats, and the window's may lack alpha: there the
    // samples go to a plain RGBA8 buffer first, which then copies with conversion.
    GLuint resolveFramebuffer_ = 0, resolveColour_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

} // namespace gallop
