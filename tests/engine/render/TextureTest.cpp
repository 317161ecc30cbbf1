#include <cmath>
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/Textures.h"

using namespace gallop;

namespace {

TEST(Texture, MipmapsHalveDownToOneTexelAndAverage) {
    Texture t(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.set(x, y, x < 2 ? Vec4(1, 0, 0, 1) : Vec4(0, 0, 1, 1));
    t.buildMipmaps();
    const auto& levels = t.mipmaps();
    ASSERT_EQ(levels.size(), 2u); // 2 x 1, then 1 x 1
    EXPECT_EQ(levels[0].size(), 2u * 1u * 4u);
    EXPECT_EQ(levels[1].size(), 4u);
    EXPECT_EQ(levels[0][0], 255); // the left half stays red
    EXPECT_EQ(levels[0][6], 255); // the right half stays blue
    EXPECT_NEAR(levels[1][0], 128, 1);
    EXPECT_NEAR(levels[1][2], 128, 1);
    // Levels made for old pixels are not handed out.
    t.markChanged();
    EXPECT_TRUE(t.mipmaps().empty());
}

// Mean difference between two columns, over every channel.
float columnGap(const Texture& t, int a, int b) {
    float sum = 0.f;
    for (int y = 0; y < t.height(); ++y) {
        const Vec4 d = glm::abs(t.get(a, y) - t.get(b, y));
        sum += d.r + d.g + d.b;
    }
    return sum / float(t.height());
}

TEST(Textures, TiledPaintsWrapWithoutASeam) {
    // Ground repeats its texture every few metres; a seam would draw a grid over the field.
    for (const TexturePtr& t :
         {Textures::grass(128), Textures::sand(128), Textures::foliage(Vec4(1.f), 128)}) {
        const int n = t->width();
        float inner = 0.f;
        for (int x = 1; x < n; ++x) inner += columnGap(*t, x - 1, x);
        inner /= float(n - 1);
        EXPECT_LT(columnGap(*t, n - 1, 0), inner * 2.5f + 1e-3f);
        EXPECT_FALSE(t->mipmaps().empty()) << "painters build their levels on the worker";
    }
}

TEST(Textures, BandsAlternateAlongTheLength) {
    const TexturePtr t = Textures::bands(Vec4(1, 0, 0, 1), Vec4(1, 1, 1, 1), 4, 64);
    const int n = t->height();
    // Sample the middle of each band: red, white, red, white.
    for (int band = 0; band < 4; ++band) {
        const Vec4 c = t->get(0, (2 * band + 1) * n / 8);
        EXPECT_NEAR(c.g, band % 2 == 0 ? 0.f : 1.f, 0.01f) << "band " << band;
    }
}

TEST(Graphics, QualityLevelsScaleShadowsSamplesAndTextures) {
    struct Row {
        int quality, shadowMap, samples, texture512;
        bool more;
    };
    for (const Row r : {Row{0, 0, 1, 128, false}, Row{1, 1024, 1, 256, false}, Row{2, 2048, 4, 512, true}}) {
        Graphics::setQuality(r.quality);
        EXPECT_EQ(Graphics::shadowMapSize(), r.shadowMap) << r.quality;
        EXPECT_EQ(Graphics::msaaSamples(), r.samples) << r.quality;
        EXPECT_EQ(Graphics::textureSize(512), r.texture512) << r.quality;
        EXPECT_EQ(Graphics::moreScenery(), r.more) << r.quality;
    }
    Graphics::setQuality(7);
    EXPECT_EQ(Graphics::quality(), 2);
    Graphics::setQuality(-3);
    EXPECT_EQ(Graphics::quality(), 0);
    Graphics::setQuality(1);
}

} // namespace
