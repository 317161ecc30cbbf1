// What the frame's draw list holds: the painted sprites, batches that break only for a new
// texture or clip, whole-pixel glyphs, raw images, and survival of a full atlas.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Images.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteArt.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

TEST(UiSprites, EveryNamedSpriteIsPaintedAndUnknownOnesFallBack) {
    const char* names[] = {"white",  "panel",      "button",      "shadow",   "focus_ring",   "circle",
                           "coin",   "horse",      "lock",        "star",     "star_outline", "pause",
                           "play",   "arrow_left", "arrow_right", "arrow_up", "arrow_down",   "wheel",
                           "check",  "cross",      "gear",        "home",     "restart",      "cart",
                           "trophy", "music",      "music_off",   "speaker",  "speaker_off"};
    // Pixels come with the first draw list; without a renderer the sprites are only placed till then.
    SpriteArt::ensureInstalled(true);
    Atlas::get().paint();
    const ImageData* atlas = Images::find(Atlas::get().imageId());
    ASSERT_NE(atlas, nullptr);
    for (const char* n : names) {
        const Sprite* s = Sprites::tryFind(n);
        ASSERT_NE(s, nullptr) << n;
        // The plain white sprite only has to exist; the size, ink and corner checks below do not
        // apply to it.
        if (std::string(n) == "white") continue;
        EXPECT_GE(s->size().x, 32.f) << n;
        // Some ink in the middle row of every sprite (the shadow is faint by design), none in its corner.
        int inked = 0;
        // Texel coordinates are atlas pixels, so the middle row of the sprite is found in the
        // atlas image itself, not in a separate picture of the sprite.
        int y = int(s->texels.center().y);
        for (int x = int(s->texels.min.x); x < int(s->texels.max.x); ++x)
            inked += atlas->rgba[(size_t(y) * size_t(atlas->width) + size_t(x)) * 4 + 3] > 60;
        EXPECT_GT(inked, 4) << n;
        // Four bytes a pixel in row order, alpha last: the pixel at x 3, y 2 of an atlas 100 wide
        // has its alpha at (2 * 100 + 3) * 4 + 3 = 815. The corner tested is the sprite's top-left
        // texel.
        size_t corner = (size_t(s->texels.min.y) * size_t(atlas->width) + size_t(s->texels.min.x)) * 4 + 3;
        if (std::string(n) != "missing") {
            EXPECT_LT(atlas->rgba[corner], 8) << n;
        }
    }
    // Sliced sprites say how wide their corners are.
    EXPECT_GT(Sprites::find("panel").border.x, 0.f);

    // The error count is a running total, so the test compares it with the value from just before.
    // Two lookups of the same unknown name must raise it by exactly one.
    int errors = Log::errorCount();
    const Sprite& fallback = Sprites::find("no_such_sprite");
    EXPECT_EQ(fallback.name, "missing");
    Sprites::find("no_such_sprite");
    EXPECT_EQ(Log::errorCount(), errors + 1); // said once, not every frame
}

// Compares names and pixel bytes one by one, in order, so painting may not depend on the calling
// thread or on anything an earlier paint left behind.
TEST(UiSprites, APaintOnAWorkerMakesTheSameSpritesAsOneHere) {
    const std::vector<PaintedSprite> here = SpriteArt::paint();
    std::vector<PaintedSprite> there;
    // The join has to come before the comparison: it guarantees the worker has finished writing
    // the list before this thread reads it.
    std::thread([&] { there = SpriteArt::paint(); }).join();
    ASSERT_EQ(there.size(), here.size());
    for (size_t i = 0; i < here.size(); ++i) {
        EXPECT_EQ(there[i].name, here[i].name);
        EXPECT_EQ(there[i].rgba, here[i].rgba) << here[i].name;
    }
}

// Icons and labels alternate, so sprites and glyphs must share the atlas texture or the list would
// break at nearly every entity. The last column ends at 40 * 29 + 36 = 1196, inside the 1280
// width.
TEST_F(UiTest, OneTextureAndOneClipMakeOneBatch) {
    for (int i = 0; i < 30; ++i) {
        Entity* e = child("Icon", canvasEntity, Align::TopLeft, {40.f * float(i), 10}, {36, 36});
        e->addComponent<Image>()->sprite = i % 2 ? "star" : "coin";
        Entity* t = child("Label", canvasEntity, Align::TopLeft, {40.f * float(i), 50}, {36, 20});
        t->addComponent<Text>()->text = std::to_string(i);
    }
    const DrawList& list = UiSystem::rebuild();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, Atlas::get().imageId());
    // The one command covers the entire index list, so no triangles are left outside a batch.
    EXPECT_EQ(list.commands[0].indexCount, list.indices.size());
    EXPECT_EQ(list.width, 1280);
    EXPECT_EQ(list.height, 720);
    // Vertices carry texture coordinates as fractions of the texture, not as texels.
    for (const Vertex& v : list.vertices) {
        EXPECT_GE(v.uv.x, 0.f);
        EXPECT_LE(v.uv.x, 1.f);
        EXPECT_GE(v.uv.y, 0.f);
        EXPECT_LE(v.uv.y, 1.f);
    }
}

// The three batches are what comes before the rows, the clipped rows, and what comes after. The
// view's own image belongs to the first, since the middle one has room for just two rows of six
// indices.
TEST_F(UiTest, ScrollViewsClipTheirContent) {
    child("Before", canvasEntity, Align::TopLeft, {0, 0}, {50, 50})->addComponent<Image>();
    Entity* view = child("View", canvasEntity, Align::TopLeft, {100, 100}, {200, 150});
    view->addComponent<Image>();
    auto* scroll = view->addComponent<ScrollView>();
    Entity* content = Entity::create("Content", view);
    auto* cr = content->addComponent<Rect>();
    cr->place(Align::TopLeft, {0, 0}, {200, 1000});
    scroll->content = cr;
    // Rows start every 100 units and the view is 150 high: row 0 covers 0 to 90, row 1 covers 100
    // to 190 and is cut by the clip, row 2 starts at 200 and is out of sight.
    for (int i = 0; i < 10; ++i)
        child("Row", content, Align::TopLeft, {0, 100.f * float(i)}, {200, 90})->addComponent<Image>();
    child("After", canvasEntity, Align::TopLeft, {400, 0}, {50, 50})->addComponent<Image>();
    const DrawList& list = UiSystem::rebuild();
    ASSERT_EQ(list.commands.size(), 3u);
    const ClipRect& c = list.commands[1].clip;
    EXPECT_FLOAT_EQ(c.x, 100);
    EXPECT_FLOAT_EQ(c.y, 100);
    EXPECT_FLOAT_EQ(c.width, 200);
    EXPECT_FLOAT_EQ(c.height, 150);
    // Rows wholly outside the viewport are not drawn at all: only the first two reach into it.
    EXPECT_EQ(list.commands[1].indexCount, 2u * 6u);
    EXPECT_GT(list.commands[2].clip.width, 1e8f); // back to the whole screen
}

TEST_F(UiTest, UnturnedTextSitsOnWholePixels) {
    // Fractional offsets, so that whole-pixel corners can come only from snapping and not from a
    // lucky position.
    Entity* e = child("Label", canvasEntity, Align::TopLeft, {10.3f, 20.7f}, {400, 60});
    auto* t = e->addComponent<Text>();
    t->text = "Clear round!";
    t->fontSize = 33;
    Input::setScreenSize(1366, 768); // a scale that is not a whole number
    const DrawList& list = UiSystem::rebuild();
    ASSERT_FALSE(list.vertices.empty());
    for (const Vertex& v : list.vertices) {
        EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
    }
    // The glyph size is rounded to whole pixels too. At 1366x768 the scale is about 1.067, so 33
    // becomes 35.2 and the text is laid out at 35.
    EXPECT_EQ(t->laidOut().pixelSize, int(std::lround(33 * canvas->scaleFor({1366, 768}))));
}

TEST_F(UiTest, RawImageDrawsItsOwnPicture) {
    ImageData pic;
    pic.width = pic.height = 4;
    // 4 * 4 pixels of four bytes each make the 64 bytes.
    pic.rgba.assign(64, 200);
    uint32_t id = Images::add(pic);
    Entity* e = child("Photo", canvasEntity, Align::Center, {0, 0}, {320, 180});
    auto* raw = e->addComponent<RawImage>();
    raw->image = id;
    const DrawList& list = UiSystem::rebuild();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, id);
    // Vertices 0 and 2 are opposite corners of the quad, and together they show that the whole
    // picture is used, not a region of an atlas.
    EXPECT_EQ(list.vertices[0].uv, Vec2(0, 0));
    EXPECT_EQ(list.vertices[2].uv, Vec2(1, 1));

    // The component still holds the id of the removed image. It must then draw nothing, and two
    // rebuilds must log one error between them.
    Images::remove(id);
    int errors = Log::errorCount();
    EXPECT_TRUE(UiSystem::rebuild().commands.empty());
    UiSystem::rebuild();
    EXPECT_EQ(Log::errorCount(), errors + 1);
}

TEST_F(UiTest, AFullAtlasStartsOverAndTextStillDraws) {
    Entity* e = child("Label", canvasEntity, Align::TopLeft, {0, 0}, {1280, 720});
    auto* t = e->addComponent<Text>();
    t->wrap = true;
    std::string all;
    // The range '!' to '~' is 94 characters. Space is left out because it has no ink, which lets
    // the count at the end equal the length of the string.
    for (char c = '!'; c <= '~'; ++c) all += c;
    t->text = all;
    // Every printable character at many large sizes is more than the atlas holds.
    for (int size = 60; size <= 300 && GlyphCache::generation() == 0; size += 7) {
        // The sweep stops at the first size that makes the cache start over. It relies on the
        // generation being 0 when the test begins, or the body would not run.
        t->fontSize = float(size);
        step();
    }
    uint32_t dropped = GlyphCache::generation();
    EXPECT_GT(dropped, 0u);
    EXPECT_LE(Images::find(Atlas::get().imageId())->height, Atlas::kMaxHeight);
    // At a small size all 94 glyphs fit again, so each one has to be put back into the emptied
    // atlas.
    t->fontSize = 24;
    step();
    step();
    // A glyph counts as drawn when its quad has a width.
    size_t drawn = 0;
    for (const LaidGlyph& g : t->laidOut().glyphs) drawn += g.size.x > 0;
    EXPECT_EQ(drawn, all.size());
}

TEST_F(UiTest, WidgetsDestroyedMidDragAreNotTouched) {
    Entity* view = child("View", canvasEntity, Align::TopLeft, {0, 0}, {400, 400});
    view->addComponent<Image>();
    auto* scroll = view->addComponent<ScrollView>();
    Entity* content = Entity::create("Content", view);
    scroll->content = content->addComponent<Rect>();
    content->getComponent<Rect>()->place(Align::TopLeft, {0, 0}, {400, 2000});
    std::vector<Entity*> rows;
    for (int i = 0; i < 20; ++i) {
        rows.push_back(child("Row", content, Align::TopLeft, {0, 100.f * float(i)}, {400, 90}));
        rows.back()->addComponent<Image>();
    }
    // The press lands at y 300, where row 3 begins, so a widget that is about to be destroyed lies
    // under the pointer.
    UiSystem::pointerDown(0, {200, 300});
    step();
    UiSystem::pointerMove(0, {200, 250});
    step();
    // The rows go while the pointer is still down, but the content and its view stay, so the drag
    // must carry on. The step that follows runs a frame without them before the next move.
    for (Entity* r : rows) destroy(r);
    step();
    UiSystem::pointerMove(0, {200, 200});
    step();
    UiSystem::pointerUp(0, {200, 200});
    step();
    // Dragging up makes the offset negative. The 50 pixels moved before the rows went are not
    // enough to pass -50, so the later move has to count as well.
    EXPECT_LT(content->getComponent<Rect>()->anchoredPosition.y, -50.f);
}

} // namespace
} // namespace gallop::test
