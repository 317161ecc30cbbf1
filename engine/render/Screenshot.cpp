/*
 * Reads the window's framebuffer into memory, turns it the right way up and encodes it as a PNG
 * with stb_image_write. capture() chains grab() and writePng(). schedule() only stores a request
 * in gRequest; afterDraw() tests it after a frame and passes its path to capture() once its time
 * has come.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>

// stb_image_write is compiled here rather than linked from the system, so the Android build
// compiles the same code.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppLoop.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"

namespace gallop {
namespace {
struct Request {
    std::string path;
    double at = 0;
    bool quit = true;
    bool active = false;
};
// There is one slot: scheduling again replaces a request that is still waiting.
Request gRequest;
} // namespace

// The fractions become half-open pixel ranges, cut to the image: at a width of 200, x0 = 0.25 and
// x1 = 0.5 cover columns 50 to 99.
void Pixels::meanColour(float x0, float y0, float x1, float y1, float out[3]) const {
    out[0] = out[1] = out[2] = 0.f;
    const int ax = std::clamp(int(x0 * float(width)), 0, width),
              bx = std::clamp(int(x1 * float(width)), 0, width);
    const int ay = std::clamp(int(y0 * float(height)), 0, height),
              by = std::clamp(int(y1 * float(height)), 0, height);
    double sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = ay; y < by; ++y)
        for (int x = ax; x < bx; ++x, ++n)
            for (int c = 0; c < 3; ++c)
                sum[c] += rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(c)];
    // An empty or reversed rectangle holds no pixels, so the result stays black and the division
    // by zero is avoided.
    if (n == 0) return;
    for (int c = 0; c < 3; ++c) out[c] = float(sum[c] / double(n) / 255.0);
}

Pixels Screenshot::grab() {
    Pixels p;
    if (!Renderer::attached()) return p;
    p.width = Renderer::width();
    p.height = Renderer::height();
    p.rgba.resize(size_t(p.width) * size_t(p.height) * 4);
    glFinish();
    // Another framebuffer may still be bound for reading; the picture has to come from the
    // window's.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    gl::checkErrors("screenshot");
    // GL's rows run from the bottom; images' from the top.
    const size_t row = size_t(p.width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows in place from the outside in: with 5 rows, 0 trades with 4 and 1 with 3, while
    // row 2 stays where it is.
    for (int y = 0; y < p.height / 2; ++y) {
        uint8_t* a = &p.rgba[size_t(y) * row];
        uint8_t* b = &p.rgba[size_t(p.height - 1 - y) * row];
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // Alpha left behind by drawing would make parts of the PNG see-through, so each pixel becomes
    // opaque.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool Screenshot::writePng(const std::string& path, const Pixels& p) {
    // Turns away the empty Pixels that grab() returns without a context, and a buffer too short
    // for its stated size, which the encoder would read past.
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() < size_t(p.width) * size_t(p.height) * 4) {
        Log::error("screenshot: nothing to write to ", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) {
        Log::error("screenshot: cannot write ", path);
        return false;
    }
    return true;
}

bool Screenshot::capture(const std::string& path) {
    if (!Renderer::attached()) {
        Log::error("screenshot: no window to read from (headless?); ", path, " not written");
        return false;
    }
    if (!writePng(path, grab())) return false;
    Log::info("screenshot: wrote ", path);
    return true;
}

void Screenshot::schedule(const std::string& path, double atSeconds, bool quitAfter) {
    gRequest = {path, atSeconds, quitAfter, true};
}

bool Screenshot::pending() {
    return gRequest.active;
}

void Screenshot::afterDraw() {
    // The small tolerance absorbs rounding in the game time: for a request at 2.0, a frame at
    // 1.9999995 already counts.
    if (!gRequest.active || Time::now() + 1e-6 < gRequest.at) return;
    // Cleared before the capture, so a request is tried once; a failed write is not repeated, and
    // the quit still follows if asked for.
    gRequest.active = false;
    capture(gRequest.path);
    if (gRequest.quit) AppLoop::quit();
}

} // namespace gallop
