// A hidden window with the renderer attached, shared by every drawing test of a program; tests
// skip only when no GL context can be made at all (CI always has Xvfb).
#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace gallop::test {

class GlFixture : public testing::Test {
protected:
    static void SetUpTestSuite() { openWindow(320, 180); }
    static void openWindow(int width, int height) {
        if (!window()) {
            WindowOptions o;
            o.width = width;
            o.height = height;
            o.hidden = true;
            o.vsync = false;
            o.resizable = false;
            window() = Window::open(o);
        }
    }
    static void TearDownTestSuite() {
        World::reset();
        Renderer::detach();
        window().reset();
    }
    void SetUp() override {
        if (!window()) GTEST_SKIP() << "no GL context (no display?)";
        World::reset();
        ASSERT_TRUE(Renderer::attach(*window()));
        Graphics::setQuality(1);
    }
    void TearDown() override {
        World::reset();
        Graphics::setQuality(1);
    }
    // One frame through the world, which draws through the render system.
    static Pixels frame(float seconds = 1.f / 60.f) {
        World::get().frame(seconds);
        return Screenshot::grab();
    }
    static std::unique_ptr<Window>& window() {
        static std::unique_ptr<Window> w;
        return w;
    }
};

// The colour (0..1) at a point given in fractions of the image.
inline Vec3 at(const Pixels& p, float fx, float fy) {
    float c[3];
    const float dx = 1.5f / float(p.width), dy = 1.5f / float(p.height);
    p.meanColour(fx - dx, fy - dy, fx + dx, fy + dy, c);
    return {c[0], c[1], c[2]};
}

inline float brightness(const Vec3& c) {
    return (c.r + c.g + c.b) / 3.f;
}

} // namespace gallop::test
