// Lays a string out in a box, in pixels: breaks lines at newlines and (when wrapping) between
// words, cuts what does not fit, aligns the lines and places each glyph at a whole pixel. With
// best fit it picks the largest size in a range at which the text fits.
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/Align.h"
#include "engine/ui/Box.h"
#include "engine/ui/Fonts.h"

namespace gallop::ui {

// What happens to lines below the bottom of the box.
enum class Overflow { Visible, Truncate, Ellipsis };

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    int pixelSize = 24;
    float lineSpacing = 1.f;
    Align align = Align::TopLeft;
    bool wrap = true;
    Overflow overflow = Overflow::Visible;
    bool bestFit = false;
    int minPixelSize = 10, maxPixelSize = 40;
};

struct LaidGlyph {
    Vec2 pos{0.f};  // top-left of its bitmap, from the box's top-left
    Vec2 size{0.f}; // zero for glyphs without ink
    Box texels;
    float penX = 0, advance = 0; // for carets
    uint32_t byte = 0;           // where its character starts in the string
    int line = 0;
    bool box = false; // no font: drawn as an outline box
};

struct LaidLine {
    float x = 0, baseline = 0, width = 0;
    uint32_t firstByte = 0, endByte = 0;
};

struct LaidText {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    int pixelSize = 0;
    float lineHeight = 0;
    Vec2 extent{0.f}; // the widest line and the height of all lines
    bool fits = true; // everything shows without cutting or breaking a word
};

class TextLayout {
public:
    static void layout(std::string_view text, const TextStyle& style, Vec2 boxPixels, LaidText& out);
    static LaidText layout(std::string_view text, const TextStyle& style, Vec2 boxPixels) {
        LaidText t;
        layout(text, style, boxPixels, t);
        return t;
    }
};

} // namespace gallop::ui
