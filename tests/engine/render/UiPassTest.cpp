#include <array>
#include <cstdlib>

#include "GlFixture.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiPass.h"

using namespace gallop;
using namespace gallop::test;

namespace {

constexpr int kW = 320, kH = 180;

// A 16 x 16 image: the left half opaque white, the top right quarter opaque blue, the bottom
// right quarter half-transparent red, so a quad can sample covering texels, coloured ones or
// see-through ones, or straddle an edge that bilinear filtering blurs. Given whole, or as the
// atlas gives it once the GPU holds the only copy: a clear, then a patch of texels at a time.
ui::ImageData testImage(bool inPatches) {
    static constexpr uint8_t white[4] = {255, 255, 255, 255}, blue[4] = {20, 60, 220, 255},
                             red[4] = {230, 30, 30, 128};
    auto texel = [](int x, int y) { return x < 8 ? white : y < 8 ? blue : red; };
    ui::ImageData img;
    img.id = 5;
    img.width = img.height = 16;
    if (!inPatches) {
        img.version = 1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) img.rgba.insert(img.rgba.end(), texel(x, y), texel(x, y) + 4);
        return img;
    }
    img.gpuOnly = true;
    img.patches.push_back({0, 0, 16, 16, {}, ++img.version});
    for (const auto& [x, y, w, h] : {std::array{0, 0, 8, 16}, {8, 0, 8, 8}, {8, 8, 8, 8}}) {
        ui::ImagePatch p{x, y, w, h, {}, ++img.version};
        for (int ty = y; ty < y + h; ++ty)
            for (int tx = x; tx < x + w; ++tx) p.rgba.insert(p.rgba.end(), texel(tx, ty), texel(tx, ty) + 4);
        img.patches.push_back(std::move(p));
    }
    return img;
}

void quad(ui::DrawList& list, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          uint32_t rgba) {
    const auto base = uint32_t(list.vertices.size());
    list.vertices.push_back({{x0, y0}, {u0, v0}, rgba});
    list.vertices.push_back({{x1, y0}, {u1, v0}, rgba});
    list.vertices.push_back({{x1, y1}, {u1, v1}, rgba});
    list.vertices.push_back({{x0, y1}, {u0, v1}, rgba});
    list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void command(ui::DrawList& list, uint32_t texture, size_t firstQuad, size_t quads, ui::ClipRect clip = {}) {
    list.commands.push_back({texture, uint32_t(firstQuad * 6), uint32_t(quads * 6), clip});
}

class UiPassTest : public GlFixture, public testing::WithParamInterface<bool> {
protected:
    Pixels paint(UiPass& pass, const std::vector<const ui::DrawList*>& lists) {
        frame(); // the renderer learns the window's size, which the read-back goes by
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kW, kH);
        glClearColor(0.3f, 0.5f, 0.2f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pass.draw(lists, kW, kH, [this](uint32_t id) { return id == image.id ? &image : nullptr; });
        return Screenshot::grab();
    }
    ui::ImageData image = testImage(GetParam());
};

// Drawing the covering triangles first must give the very picture that painting every triangle
// in order with blending gives: overlaps both ways, see-through over covering and under it, a
// quad whose texels are opaque but blurred into see-through ones at its edge, clipped commands, a
// second list over the first; with the image given whole or in patches.
TEST_P(UiPassTest, CoveringFirstPaintsWhatPaintingInOrderPaints) {
    ui::DrawList back, front;
    back.width = front.width = kW;
    back.height = front.height = kH;
    const uint32_t opaque = 0xff4080c0u, seeThrough = 0x80ffffffu;
    quad(back, 0, 0, 320, 180, 0, 0, 0.25f, 0.25f, seeThrough);              // a veil over it all
    quad(back, 20, 20, 200, 120, 0.05f, 0.05f, 0.45f, 0.45f, opaque);        // white texels: plain
    quad(back, 100, 60, 260, 160, 0.55f, 0.55f, 0.95f, 0.95f, 0xffffffffu);  // see-through texels
    quad(back, 150, 10, 300, 90, 0.55f, 0.05f, 0.95f, 0.45f, 0xffffffffu);   // opaque blue texels
    quad(back, 40, 100, 140, 170, 0.6f, 0.3f, 0.9f, 0.7f, 0xffffffffu);      // blue blurred into see-through
    quad(back, 60, 40, 180, 140, 0.55f, 0.55f, 0.95f, 0.95f, 0xff20ff20u);   // see-through over the plain one
    quad(back, 0, 80, 320, 100, 0.55f, 0.05f, 0.95f, 0.45f, 0xffffffffu);    // covering, clipped
    quad(back, 10, 0, 50, 180, 0.05f, 0.05f, 0.45f, 0.45f, 0xffff0000u);     // plain, untextured command
    quad(back, 200, 100, 300, 175, 0.55f, 0.05f, 0.95f, 0.49f, 0xffffffffu); // blue up to the blur
    command(back, image.id, 0, 6);
    command(back, image.id, 6, 1, {120, 0, 100, 180});
    command(back, 0, 7, 1);
    command(back, image.id, 8, 1);
    quad(front, 30, 30, 290, 150, 0.55f, 0.55f, 0.95f, 0.95f, seeThrough);
    quad(front, 200, 40, 280, 170, 0.05f, 0.05f, 0.45f, 0.45f, 0xff101010u);
    command(front, image.id, 0, 2);

    UiPass pass;
    ASSERT_TRUE(pass.init());
    ASSERT_TRUE(pass.coveringFirst()) << "the test window has a depth buffer";
    const Pixels first = paint(pass, {&back, &front});
    // The plain, blue, clipped, untextured and second list's dark quads cover; the blurred one not.
    EXPECT_EQ(pass.coveringTriangles(), 2 * 5);
    pass.setCoveringFirst(false);
    const Pixels inOrder = paint(pass, {&back, &front});
    pass.destroy();

    ASSERT_EQ(first.rgba.size(), size_t(kW * kH * 4));
    ASSERT_EQ(inOrder.rgba.size(), first.rgba.size());
    int differing = 0, worst = 0;
    for (size_t i = 0; i < first.rgba.size(); ++i) {
        const int d = std::abs(int(first.rgba[i]) - int(inOrder.rgba[i]));
        worst = std::max(worst, d);
        differing += d > 1;
    }
    EXPECT_EQ(differing, 0) << "worst channel difference " << worst;
    // And the picture is what it should be: the plain quad's colour where nothing lies over it.
    const Vec3 plain = at(first, 100.f / kW, 25.f / kH);
    EXPECT_NEAR(plain.r, 0xc0 / 255.f, 0.02f);
    EXPECT_NEAR(plain.g, 0x80 / 255.f, 0.02f);
    EXPECT_NEAR(plain.b, 0x40 / 255.f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Images, UiPassTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "inPatches" : "whole";
                         });

} // namespace
