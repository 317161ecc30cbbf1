// The showcase card drawn on the CPU from the UI's draw list, checked by coarse colours where the
// coin, the card, the title and the focus highlight should be. With GALLOP_UI_PREVIEW=DIR the
// picture is also written there as ui_showcase.png, to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SoftRaster.h"
#include "UiFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Showcase.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

Box boxOf(Entity* root, const char* path) {
    Entity* e = root->find(path);
    EXPECT_NE(e, nullptr) << path;
    return e ? e->getComponent<Rect>()->screenBox() : Box{};
}

int darkPixels(const SoftImage& img, const Box& b) {
    int n = 0;
    for (int y = int(b.min.y); y < int(b.max.y); ++y)
        for (int x = int(b.min.x); x < int(b.max.x); ++x) {
            Vec4 c = img.at(x, y);
            n += c.r + c.g + c.b < 0.9f;
        }
    return n;
}

TEST_F(UiTest, ShowcaseDrawsWhatItShould) {
    Entity* root = Showcase::build();
    Entity* card = root->find("Card");
    ASSERT_NE(card, nullptr);
    auto* trot = card->find("Gaits/Trot")->getComponent<Toggle>();
    auto* field = card->find("Name")->getComponent<InputField>();
    step();
    tap(boxOf(card, "Name").center());
    UiSystem::typeText("Ada");
    step();
    UiSystem::setFocus(trot);
    ASSERT_TRUE(field->editing());

    const DrawList& list = UiSystem::rebuild();
    // Everything but the scrolled list shares one texture and one clip: a handful of commands.
    EXPECT_LE(list.commands.size(), 4u);
    SoftImage img;
    img.width = list.width;
    img.height = list.height;
    img.px.assign(size_t(img.width) * size_t(img.height), Vec4(0.36f, 0.6f, 0.86f, 1.f)); // sky
    rasterise(list, img);

    if (const char* dir = std::getenv("GALLOP_UI_PREVIEW")) {
        Pixels out;
        out.width = img.width;
        out.height = img.height;
        for (const Vec4& c : img.px)
            for (int k = 0; k < 4; ++k)
                out.rgba.push_back(uint8_t(glm::clamp(c[k], 0.f, 1.f) * 255.f + 0.5f));
        Screenshot::writePng(std::string(dir) + "/ui_showcase.png", out);
    }

    Box coin = boxOf(card, "Readouts/Coin");
    Vec4 gold = img.mean(int(coin.center().x) - 10, int(coin.center().y) - 10, int(coin.center().x) + 10,
                         int(coin.center().y) + 10);
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_GT(gold.g, 0.5f);
    EXPECT_LT(gold.b, 0.4f);

    // The card is cream where nothing sits on it, and the sky shows beside it.
    Box c = boxOf(root, "Card");
    Vec4 cream = img.mean(int(c.max.x) - 18, int(c.min.y) + 30, int(c.max.x) - 6, int(c.min.y) + 50);
    EXPECT_GT(cream.r, 0.9f);
    EXPECT_GT(cream.b, 0.8f);
    Vec4 sky = img.mean(500, 600, 520, 620);
    EXPECT_NEAR(sky.b, 0.86f, 0.01f);

    // The title's letters are dark ink.
    EXPECT_GT(darkPixels(img, boxOf(card, "Title")), 200);
    // The clock's pie is green where time is left (the right half) and pale where it is gone.
    Box clock = boxOf(card, "Readouts/Clock");
    Vec4 left = img.mean(int(clock.center().x) + 6, int(clock.center().y) - 4, int(clock.center().x) + 14,
                         int(clock.center().y) + 4);
    EXPECT_GT(left.g, left.r + 0.2f);
    Vec4 gone = img.mean(int(clock.center().x) - 14, int(clock.center().y) - 16, int(clock.center().x) - 8,
                         int(clock.center().y) - 10);
    EXPECT_GT(gone.r, 0.8f);

    // The focus highlight: gold just outside the focused toggle's edge.
    Box t = boxOf(card, "Gaits/Trot");
    Vec4 ring = img.mean(int(t.center().x) - 10, int(t.min.y) - 6, int(t.center().x) + 10, int(t.min.y) - 3);
    EXPECT_GT(ring.r, 0.7f);
    EXPECT_LT(ring.b, 0.5f);
    // The typed text is drawn in the field.
    EXPECT_GT(darkPixels(img, boxOf(card, "Name/Text")), 60);
}

} // namespace
} // namespace gallop::test
