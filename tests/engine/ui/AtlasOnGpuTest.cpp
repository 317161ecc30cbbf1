// With a renderer the UI atlas keeps its pixels on the GPU alone: every write goes over as a patch
// framed in clear margin, a full atlas clears on the GPU, and a renderer that has never held the
// pixels (a new one) gets them painted again; without one the atlas is a CPU image.
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Images.h"
#include "engine/ui/SpriteArt.h"
#include "tests/engine/render/GlFixture.h"

namespace gallop::test {
namespace {

using ui::Atlas;

class AtlasOnGpuTest : public GlFixture {
protected:
    void TearDown() override {
        Renderer::setOverlaySource({});
        Renderer::setImageLookup({});
        GlFixture::TearDown();
    }
    // The screen covered by one quad that samples the middle of `r`.
    void showRegion(const Atlas::Region& r) {
        const ui::ImageData* im = ui::Images::find(Atlas::get().imageId());
        const Vec2 uv((float(r.x) + float(r.w) * 0.5f) / float(im->width),
                      (float(r.y) + float(r.h) * 0.5f) / float(im->height));
        list_.width = 320;
        list_.height = 180;
        list_.vertices = {{{0, 0}, uv, 0xffffffffu},
                          {{320, 0}, uv, 0xffffffffu},
                          {{320, 180}, uv, 0xffffffffu},
                          {{0, 180}, uv, 0xffffffffu}};
        list_.indices = {0, 1, 2, 0, 2, 3};
        list_.commands = {{Atlas::get().imageId(), 0, 6, {}}};
        Renderer::setOverlaySource([this](std::vector<const ui::DrawList*>& l) { l.push_back(&list_); });
        Renderer::setImageLookup([](uint32_t id) { return ui::Images::find(id); });
        RenderSettings::get().skyHorizon = {0, 0, 0};
        RenderSettings::get().skyZenith = {0, 0, 0};
    }
    // A frame as the UI draws one: the atlas is asked for its pixels first.
    static Pixels uiFrame() {
        Atlas::get().paint();
        return frame();
    }
    static void fill(const Atlas::Region& r, uint32_t rgba) {
        std::vector<uint32_t> px(size_t(r.w) * size_t(r.h), rgba);
        Atlas::get().write(r, reinterpret_cast<const uint8_t*>(px.data()), r.w * 4);
    }
    static const ui::ImageData& image() { return *ui::Images::find(Atlas::get().imageId()); }
    ui::DrawList list_;
};

TEST_F(AtlasOnGpuTest, KeepsItsPixelsOnTheGpuAloneAndSendsChangesAsPatches) {
    Atlas& atlas = Atlas::get();
    // As a run that drew nothing before its window came: a CPU image first.
    Renderer::detach();
    atlas.paint();
    ASSERT_TRUE(Renderer::attach(*window()));
    atlas.paint();
    const auto region = atlas.allocate(24, 24);
    ASSERT_TRUE(region);
    fill(*region, 0xff0000ffu); // red
    showRegion(*region);
    EXPECT_GT(at(uiFrame(), 0.5f, 0.5f).r, 0.9f);
    // Painted before a renderer came, it lets its CPU copy go once drawn.
    EXPECT_GT(at(uiFrame(), 0.5f, 0.5f).r, 0.9f);
    EXPECT_TRUE(image().gpuOnly);
    EXPECT_TRUE(image().rgba.empty());

    fill(*region, 0xff00ff00u); // green, as a patch
    EXPECT_EQ(image().patches.size(), 1u);
    Vec3 c = at(uiFrame(), 0.5f, 0.5f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r, 0.1f);
    uiFrame();
    EXPECT_TRUE(image().patches.empty()) << "patches the GPU has are not kept";

    // A renderer that never held the pixels has them painted again, glyphs given up.
    const uint32_t generation = atlas.generation();
    Renderer::detach();
    ASSERT_TRUE(Renderer::attach(*window()));
    showRegion(*region);
    atlas.paint();
    EXPECT_GT(atlas.generation(), generation);
    // Painted with a renderer there, it never has a CPU copy.
    EXPECT_TRUE(image().gpuOnly);
    EXPECT_TRUE(image().rgba.empty());
    EXPECT_FALSE(image().patches.empty()) << "the new renderer is sent the pixels again";
    uiFrame();
    uiFrame();
    EXPECT_TRUE(image().patches.empty());

    // Without a renderer the atlas is a CPU image again, for whatever reads it there.
    Renderer::detach();
    atlas.paint();
    EXPECT_FALSE(image().gpuOnly);
    EXPECT_FALSE(image().rgba.empty());
    ASSERT_TRUE(Renderer::attach(*window()));
}

TEST_F(AtlasOnGpuTest, AFullAtlasClearsItsGlyphsOnTheGpu) {
    Atlas& atlas = Atlas::get();
    // The sprites in, as the game has them, so that what is asked for now is glyphs' space.
    ui::SpriteArt::ensureInstalled(true);
    atlas.paint();
    const auto glyph = atlas.allocate(24, 24);
    ASSERT_TRUE(glyph);
    fill(*glyph, 0xffffffffu);
    showRegion(*glyph);
    uiFrame();
    uiFrame();
    ASSERT_TRUE(image().gpuOnly);
    EXPECT_GT(brightness(at(uiFrame(), 0.5f, 0.5f)), 0.9f);
    atlas.dropTransient();
    // Transparent now: the black sky shows through.
    EXPECT_LT(brightness(at(uiFrame(), 0.5f, 0.5f)), 0.1f);
    Renderer::detach();
    atlas.paint();
    ASSERT_TRUE(Renderer::attach(*window()));
}

} // namespace
} // namespace gallop::test
