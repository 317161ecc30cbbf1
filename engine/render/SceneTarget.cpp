/*
 * Builds GL renderbuffers on demand and copies their colour to the window in one or two blits. A
 * caller starts with ensure() and, only when that returns true, goes on to bind(), its drawing and
 * resolve(). All of them share the GL names and the stored size; a zero name means the object does
 * not exist, and destroy() returns everything to that state.
 */
#include "engine/render/SceneTarget.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace gallop {

// Names still held are deleted here, so the GL context has to be current unless destroy() ran
// before.
SceneTarget::~SceneTarget() {
    destroy();
}

void SceneTarget::destroy() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveColour_) glDeleteRenderbuffers(1, &resolveColour_);
    // Zeroing makes a repeated destroy() harmless and forces the next ensure() to build anew.
    framebuffer_ = colour_ = depth_ = resolveFramebuffer_ = resolveColour_ = 0;
    width_ = height_ = samples_ = 0;
}

bool SceneTarget::ensure(int width, int height, int samples) {
    if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return true;
    destroy();
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples where the driver allows 4 gives 4, and a request for 0 gives 1. The
    // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
    samples = std::clamp(samples, 1, std::max(int(maxSamples), 1));
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth takes the same sample count as colour, or the framebuffer would be incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && gl::isEs()) {
        glGenRenderbuffers(1, &resolveColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Log::error("msaa: a ", samples, "x target of ", width, "x", height,
                   " is not usable; drawing without");
        // Clears up whatever was made before the failure; the size stays zero, so the next call
        // tries again.
        destroy();
        return false;
    }
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void SceneTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    if (resolveFramebuffer_) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // With the samples already averaged, the last blit reads the single-sampled copy instead.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles are equal, as this blit may itself resolve samples, which
    // cannot be combined with scaling.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace gallop
