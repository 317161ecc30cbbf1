// Line breaking and fitting of text with the real fonts, and the fallback without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

TEST(TextFonts, BothFacesAreFound) {
    ASSERT_NE(Fonts::get(FontStyle::Regular), nullptr);
    ASSERT_NE(Fonts::get(FontStyle::Bold), nullptr);
    const Font& f = *Fonts::get(FontStyle::Regular);
    EXPECT_GT(f.glyph('A'), 0);
    EXPECT_GT(f.glyph(0x2026), 0); // the ellipsis
    // Bold is wider than regular.
    const Font& b = *Fonts::get(FontStyle::Bold);
    // Also shows that the two styles are not served by one and the same face, which the null
    // checks above would let pass.
    EXPECT_GT(b.advance(b.glyph('m'), 40), f.advance(f.glyph('m'), 40));
}

TEST(TextFonts, AFileFontDrawsAsTheSameBytesInMemoryAndOutlivesItsFile) {
    std::string found;
    for (const std::string& dir : Fonts::searchPaths())
        if (std::ifstream(dir + "/DejaVuSans.ttf")) {
            found = dir + "/DejaVuSans.ttf";
            break;
        }
    ASSERT_FALSE(found.empty());
    // The folder name is fixed, so a run that stopped early may have left a copy behind;
    // overwrite_existing below keeps that from failing the next run.
    const auto dir = std::filesystem::temp_directory_path() / "gallop-font-test";
    std::filesystem::create_directories(dir);
    const std::string copy = (dir / "face.ttf").string();
    std::filesystem::copy_file(found, copy, std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(copy, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line could be
    // read as declaring a function instead of a vector.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});

    Font fromFile, fromMemory;
    ASSERT_TRUE(fromFile.loadFile(copy));
    ASSERT_TRUE(fromMemory.loadMemory(bytes));
    // The file may go while the face is in use (an update replacing the game's assets).
    std::filesystem::remove(copy);
    // The glyph numbers must agree first, since g from the file's face is then used to draw from
    // both. Drawing happens after the copy is removed, so a face that went back to its path for
    // outlines would fail here.
    for (uint32_t c : {uint32_t('g'), uint32_t('W'), uint32_t(0x2026)}) {
        const int g = fromFile.glyph(c);
        ASSERT_EQ(g, fromMemory.glyph(c));
        const Font::Bitmap a = fromFile.rasterise(g, 33.f), b = fromMemory.rasterise(g, 33.f);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.alpha, b.alpha) << "glyph " << c;
    }

    // Not a font, and no file at all: both refused, with a line in the log.
    std::ofstream((dir / "notes.ttf").string()) << "not a font at all, just some text";
    const int errors = Log::errorCount();
    Font bad;
    EXPECT_FALSE(bad.loadFile((dir / "notes.ttf").string()));
    EXPECT_FALSE(bad.loadFile((dir / "missing.ttf").string()));
    EXPECT_FALSE(bad.loaded());
    EXPECT_GE(Log::errorCount(), errors + 1);
    std::filesystem::remove_all(dir);
}

// One text laid out in a box of the given width. fits is separate from the line count: a text may
// be broken into lines and still not count as fitting.
struct WrapCase {
    const char* text;
    float width;
    bool wrap;
    int lines;
    bool fits;
};

TEST(TextWrap, LineCountFollowsTheWidth) {
    TextStyle style;
    style.pixelSize = 24;
    const float wide = 2000;
    // The widths below are built from the measured word, not from fixed pixels, so the cases hold
    // for whatever face is loaded.
    const float word = TextLayout::layout("Gallop", style, {wide, 1000}).extent.x;
    // A width near zero would make word + 2 and word * 2.5 meaningless, so the test stops here
    // instead of failing in every row.
    ASSERT_GT(word, 40);
    // At word + 2 only one word goes on a line, so four words take 4 lines. At word * 2.5 two
    // words and the space between them go on a line and a third does not, which gives 2. An empty
    // text still has one line, and an empty line between two breaks is counted, hence 3.
    const WrapCase cases[] = {
        {"Gallop", wide, true, 1, true},
        {"Gallop Gallop Gallop Gallop", wide, true, 1, true},
        {"Gallop Gallop Gallop Gallop", word + 2, true, 4, true},
        {"Gallop Gallop Gallop Gallop", word * 2.5f, true, 2, true},
        {"Gallop Gallop Gallop Gallop", word + 2, false, 1, false}, // runs past the edge instead
        {"Gallop\nGallop", wide, true, 2, true},
        {"Gallop\n\nGallop", wide, true, 3, true},
        {"Gallop   ", word + 2, true, 1, true},           // trailing spaces never break
        {"Gallopgallopgallop", word + 2, true, 3, false}, // a word too long breaks where it must
        {"", wide, true, 1, true},
    };
    for (const WrapCase& c : cases) {
        // The lambda changes a copy of the style, so one case's wrap setting does not leak into
        // the next.
        LaidText t = TextLayout::layout(c.text,
                                        [&] {
                                            TextStyle s = style;
                                            s.wrap = c.wrap;
                                            return s;
                                        }(),
                                        {c.width, 1000});
        EXPECT_EQ(int(t.lines.size()), c.lines) << '"' << c.text << "\" in " << c.width;
        EXPECT_EQ(t.fits, c.fits) << '"' << c.text << "\" in " << c.width;
        for (const LaidLine& l : t.lines) {
            // Only wrapped text that fits promises to stay inside the width; an unwrapped line is
            // expected to run past it. The 0.01 absorbs float rounding.
            if (c.wrap && c.fits) {
                EXPECT_LE(l.width, c.width + 0.01f) << '"' << c.text << '"';
            }
        }
    }
}

TEST(TextWrap, AlignmentPlacesLinesInTheBox) {
    TextStyle style;
    style.pixelSize = 30;
    for (Align a : {Align::TopLeft, Align::Center, Align::BottomRight}) {
        style.align = a;
        LaidText t = TextLayout::layout("Hi", style, {400, 200});
        ASSERT_EQ(t.lines.size(), 1u);
        Vec2 k = alignPoint(a);
        EXPECT_NEAR(t.lines[0].x, (400 - t.lines[0].width) * k.x, 1.f);
        // The layout gives the baseline, so the ascent is taken off to get the top of the line,
        // which is what the vertical alignment places.
        float top = t.lines[0].baseline - Fonts::get(FontStyle::Regular)->ascent(30);
        EXPECT_NEAR(top, (200 - t.lineHeight) * k.y, 1.f);
    }
}

// The gap a space leaves: from where the ink of the word before it ends (its last glyph's pen
// plus that glyph's own advance in the face) to where the word after it starts.
std::vector<float> wordGaps(const LaidText& t, std::string_view text, const Font& font) {
    std::vector<float> gaps;
    // Starts at 1 and stops before the last glyph so that both neighbours of a space exist.
    // Writing i + 1 < size, not i < size - 1, also keeps an empty layout from wrapping round to a
    // huge unsigned bound.
    for (size_t i = 1; i + 1 < t.glyphs.size(); ++i) {
        // byte is the glyph's offset in the source text, so the caller must pass the same string
        // that was laid out.
        if (text[t.glyphs[i].byte] != ' ') continue;
        const LaidGlyph& before = t.glyphs[i - 1];
        // One byte is taken as the whole character, which holds for the plain ASCII lines used
        // here. The cast stops a char above 127 from turning into a huge code point through its
        // sign.
        const uint32_t cp = uint8_t(text[before.byte]);
        const float own = font.advance(font.glyph(cp), float(t.pixelSize));
        // Uses the face's own advance, not the laid out one, so any kerning put between the word
        // and the space shows up as a different gap.
        gaps.push_back(t.glyphs[i + 1].penX - (before.penX + own));
    }
    return gaps;
}

TEST(TextSpacing, EverySpaceInALineLeavesTheSameGap) {
    // Kerned pairs such as "To" and "Yo" sit before some of these spaces and not before others.
    const std::string_view lines[] = {"Let's Learn To Control Your Horse",
                                      "Collect Coins & Stay On Top Score To Win",
                                      "LEVEL 12 TIME 01:23.4 CASH 1,250"};
    for (FontStyle font : {FontStyle::Regular, FontStyle::Bold})
        for (int px : {24, 37, 52})
            for (std::string_view text : lines) {
                TextStyle style;
                style.font = font;
                style.pixelSize = px;
                // A box 4000 wide keeps each text on one line; at a line break the glyph after a
                // space would start again at the left and the gap would mean nothing.
                const LaidText t = TextLayout::layout(text, style, {4000, 400});
                const std::vector<float> gaps = wordGaps(t, text, *Fonts::get(font));
                // Guards gaps.front() below, and makes sure the loop has something to check.
                ASSERT_FALSE(gaps.empty());
                for (float g : gaps)
                    EXPECT_NEAR(g, gaps.front(), 0.01f) << '"' << text << "\" at " << px << " px, "
                                                        << (font == FontStyle::Bold ? "bold" : "regular");
            }
}

TEST(TextSpacing, KerningMovesTheKernedGlyphAndTheLineWidthAgrees) {
    const Font& f = *Fonts::get(FontStyle::Bold);
    const float px = 40;
    const int T = f.glyph('T'), o = f.glyph('o');
    const float kern = f.kerning(T, o, px);
    // Without a real kern in this face the checks below would pass even if layout ignored kerning,
    // so the test insists on one first.
    ASSERT_LT(kern, -0.5f) << "the face should kern T and o";
    TextStyle style;
    style.font = FontStyle::Bold;
    style.pixelSize = int(px);
    const LaidText t = TextLayout::layout("To", style, {400, 100});
    ASSERT_EQ(t.glyphs.size(), 2u);
    // Kerning pulls the second glyph's pen back. If T advanced 27 and the kern were -3, o would
    // start 24 after T, and the line would be 24 plus the advance of o, not 27 plus it.
    EXPECT_NEAR(t.glyphs[1].penX - t.glyphs[0].penX, f.advance(T, px) + kern, 0.01f);
    EXPECT_NEAR(t.lines[0].width, f.advance(T, px) + kern + f.advance(o, px), 0.01f);
    // A caret after the last glyph sits at the end of the line.
    EXPECT_NEAR(t.glyphs[1].penX + t.glyphs[1].advance - t.lines[0].x, t.lines[0].width, 0.01f);
}

TEST(TextSpacing, ATickingReadoutKeepsEveryCharacterInPlace) {
    // Clocks, counts and cash change every second; a digit that moved with its neighbours would
    // make the whole readout shiver.
    const std::vector<std::string_view> ticks[] = {
        {"00:00", "00:01", "01:11", "10:47", "59:59", "07:38"},
        {"0/3", "1/3", "2/7", "4/4", "7/1"},
        {"600", "650", "111", "907"},
    };
    for (FontStyle font : {FontStyle::Regular, FontStyle::Bold})
        for (const auto& set : ticks) {
            TextStyle style;
            style.font = font;
            style.pixelSize = 34;
            // The first text of each set is the yardstick. The others have as many characters, so
            // position i can be compared one to one.
            const LaidText first = TextLayout::layout(set.front(), style, {400, 100});
            for (std::string_view text : set) {
                const LaidText t = TextLayout::layout(text, style, {400, 100});
                ASSERT_EQ(t.glyphs.size(), first.glyphs.size());
                // Compared exactly, without a tolerance: even a fraction of a pixel between two
                // ticks counts as movement. For this to hold, a narrow 1 has to take the same room
                // as any other digit, and pairs such as 1:1 and 0:0 must not be spaced
                // differently.
                for (size_t i = 0; i < t.glyphs.size(); ++i)
                    EXPECT_EQ(t.glyphs[i].penX, first.glyphs[i].penX) << '"' << text << "\" character " << i;
            }
        }
}

TEST(TextFit, BestFitPicksTheLargestSizeThatFits) {
    TextStyle style;
    style.bestFit = true;
    style.minPixelSize = 10;
    style.maxPixelSize = 80;
    LaidText big = TextLayout::layout("Level 12", style, {600, 100});
    LaidText small = TextLayout::layout("Level 12", style, {150, 100});
    // Besides comparing the two boxes, this shows that the narrow one was not already at the
    // maximum of 80, so trying one size larger below stays within the allowed range.
    EXPECT_GT(big.pixelSize, small.pixelSize);
    EXPECT_TRUE(small.fits);
    EXPECT_LE(small.extent.x, 150.f);
    // One size larger would not fit.
    TextStyle larger = style;
    // Best fit has to be off here, or the layout would choose a size again instead of using the
    // one given.
    larger.bestFit = false;
    larger.pixelSize = small.pixelSize + 1;
    EXPECT_FALSE(TextLayout::layout("Level 12", larger, {150, 100}).fits);
}

TEST(TextFit, TruncateAndEllipsisCutLinesThatDoNotFit) {
    TextStyle style;
    style.pixelSize = 20;
    const char* text = "one two three four five six seven eight nine ten";
    // Measured from the face so that the box can be given in lines: 2.5 line heights hold two
    // whole lines, and the half left over is not enough for a third.
    float lh = TextLayout::layout("x", style, {500, 500}).lineHeight;
    style.overflow = Overflow::Truncate;
    LaidText cut = TextLayout::layout(text, style, {90, lh * 2.5f});
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_FALSE(cut.fits);
    style.overflow = Overflow::Ellipsis;
    LaidText dots = TextLayout::layout(text, style, {90, lh * 2.5f});
    ASSERT_EQ(dots.lines.size(), 2u);
    EXPECT_LE(dots.lines[1].width, 90.f);
    // The ellipsis has no character of its own in the source, so its offset is the text's length,
    // one past the last byte. Code that indexes the text by a glyph's byte has to allow for that.
    EXPECT_EQ(dots.glyphs.back().byte, uint32_t(std::string(text).size())); // the added ellipsis
}

TEST_F(UiTest, TextScalesWithTheCanvasAndWrapsTheSameWay) {
    Entity* e = child("Label", canvasEntity, Align::Center, {0, 0}, {260, 200});
    auto* t = e->addComponent<Text>();
    t->text = "Clear rounds pay coins at every fence";
    t->fontSize = 28;
    step();
    int lines720 = t->lineCount();
    // With a single line the comparison after the resize would say nothing about where the text
    // wraps.
    EXPECT_GE(lines720, 2);
    EXPECT_EQ(t->laidOut().pixelSize, 28);
    Input::setScreenSize(1920, 1080);
    step();
    // The screen grows from 720 to 1080 high, a factor of 1.5, and 28 * 1.5 = 42. The box grows by
    // the same factor, so the line count must not change.
    EXPECT_EQ(t->laidOut().pixelSize, 42);
    EXPECT_EQ(t->lineCount(), lines720);
}

TEST_F(UiTest, ALargerTextSizeGrowsSmallPrintWhereItHasRoom) {
    struct Case {
        float size;
        Vec2 box;
        bool bestFit;
        int px; // at 1.3
    };
    // The growth is size * 1.3: 20 gives 26, and 24 gives 31.2, laid out at 31. 26 would give 33.8
    // but is held at 32, while 46 is already above that and is left alone. In the box 22 high, 26
    // px has no room, so 20 stays. Best fit gives 40 at either scale.
    const Case cases[] = {
        {20, {400, 80}, false, 26},                             // room to grow
        {24, {400, 80}, false, 31},                             // up to the ceiling, not past it
        {26, {400, 80}, false, 32}, {46, {400, 80}, false, 46}, // titles stay as drawn
        {20, {400, 22}, false, 20},                             // no room: never smaller than drawn
        {20, {20, 80}, false, 20},  {20, {400, 80}, true, 40},  // best fit keeps its own range
    };
    for (const Case& c : cases) {
        Entity* e = child("Label", canvasEntity, Align::Center, {0, 0}, c.box);
        auto* t = e->addComponent<Text>();
        t->text = "Fences";
        t->fontSize = c.size;
        t->wrap = false;
        t->bestFit = c.bestFit;
        // The scale is static and applies to all texts, so it goes back to 1 within each case,
        // before the label is destroyed and the next one is made.
        Text::setScale(1.3f);
        step();
        EXPECT_EQ(t->laidOut().pixelSize, c.px) << c.size << " in " << c.box.x << " x " << c.box.y;
        Text::setScale(1.f);
        step();
        // The drawn size must survive the growth: going back to 1 gives the original size, not one
        // worked out from the enlarged text.
        EXPECT_EQ(t->laidOut().pixelSize, c.bestFit ? 40 : int(c.size)) << "back as drawn";
        destroy(e);
        step();
    }
    // A box that takes some of the growth: the largest size that fits in it.
    Entity* e = child("Label", canvasEntity, Align::Center, {0, 0}, {400, 80});
    auto* t = e->addComponent<Text>();
    t->text = "Fences";
    t->fontSize = 20;
    t->wrap = false;
    Text::setScale(1.3f);
    step();
    // The width of the text at its full growth to 26 px. Nine tenths of it has room for about 23
    // px (26 * 0.9 = 23.4), while the drawn 20 px needs only about 77 percent, so the answer must
    // lie strictly between the two.
    const float wide = t->laidOut().extent.x;
    e->getComponent<Rect>()->setSize({wide * 0.9f, 80});
    step();
    EXPECT_GT(t->laidOut().pixelSize, 20);
    EXPECT_LT(t->laidOut().pixelSize, 26);
    EXPECT_LE(t->laidOut().extent.x, wide * 0.9f + 0.5f);
    // Reached even when a check above fails, since EXPECT does not leave the test; a scale left at
    // 1.3 could alter the text of later tests.
    Text::setScale(1.f);
}

TEST_F(UiTest, WithoutFontsTextDrawsBoxesAndSaysSo) {
    // Points the search at a folder that is not there, so no face can be loaded from it and the
    // text has to fall back to boxes.
    Fonts::setSearchPaths({"/nonexistent"});
    int errors = Log::errorCount();
    Entity* e = child("Label", canvasEntity, Align::Center, {0, 0}, {400, 100});
    auto* t = e->addComponent<Text>();
    t->text = "Ab c";
    step();
    EXPECT_GT(Log::errorCount(), errors);
    int boxes = 0;
    for (const LaidGlyph& g : t->laidOut().glyphs) boxes += g.box;
    // "Ab c" has four characters, but the space draws no box, so three remain. At four quads a box
    // and six indices a quad that makes 72 indices, and the exact match below also means that
    // nothing else is in the draw list.
    EXPECT_EQ(boxes, 3);
    // Four thin quads a box.
    EXPECT_EQ(UiSystem::drawList().indices.size(), size_t(3 * 4 * 6));
    // The search paths are static and outlast this test, so the folder that does not exist must
    // not stay set for the tests that run after it.
    Fonts::setSearchPaths({});
}

} // namespace
} // namespace gallop::test
