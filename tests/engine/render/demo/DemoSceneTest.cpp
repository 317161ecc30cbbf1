#include <gtest/gtest.h>

#include "../GlFixture.h"
#include "content/Content.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

using namespace gallop;
using namespace gallop::test;

namespace {

class DemoScene : public GlFixture, public testing::WithParamInterface<int> {
protected:
    static void SetUpTestSuite() {
        openWindow(1280, 720);
        content::registerAll();
    }
    // The scene after a second of play, at the quality under test, in a 1280 × 720 window.
    Pixels shoot() {
        Graphics::setQuality(GetParam());
        Input::setScreenSize(window()->width(), window()->height());
        EXPECT_TRUE(Scenes::load("Demo"));
        Pixels p;
        while (Time::now() < 1.0) p = frame(0.1f);
        return p;
    }
    void TearDown() override {
        Scenes::clear();
        GlFixture::TearDown();
    }
};

TEST_P(DemoScene, SkyAboveGroundBelowAndTheCardsLabel) {
    const Pixels p = shoot();
    ASSERT_GT(p.width, 0);
    float c[3];
    // Top right, clear of the HUD card: sky blue.
    p.meanColour(0.6f, 0.0f, 1.0f, 0.08f, c);
    EXPECT_GT(c[2], 0.6f);
    EXPECT_GT(c[2], c[0] + 0.1f);
    // The bottom strip: grass in front of the ring.
    p.meanColour(0.0f, 0.92f, 1.0f, 1.0f, c);
    EXPECT_GT(c[1], c[0]);
    EXPECT_GT(c[1], c[2] + 0.1f);
    // The ring's sand, in the middle ahead of the camera: warm.
    p.meanColour(0.45f, 0.68f, 0.6f, 0.72f, c);
    EXPECT_GT(c[0], c[2] + 0.1f);
    // The title on the card: dark ink on a light card, so both ends of the scale show there.
    int dark = 0, light = 0;
    const int x0 = int(0.04f * float(p.width)), x1 = int(0.2f * float(p.width));
    const int y0 = int(0.06f * float(p.height)), y1 = int(0.1f * float(p.height));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
            const int lum = (px[0] + px[1] + px[2]) / 3;
            dark += lum < 80;
            light += lum > 200;
        }
    EXPECT_GT(dark, (x1 - x0) * (y1 - y0) / 20) << "text strokes";
    EXPECT_GT(light, (x1 - x0) * (y1 - y0) / 5) << "the card behind them";
}

INSTANTIATE_TEST_SUITE_P(Quality, DemoScene, testing::Values(0, 2), [](const testing::TestParamInfo<int>& i) {
    return "quality" + std::to_string(i.param);
});

} // namespace
