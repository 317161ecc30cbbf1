/*
 * Turns a string into placed glyphs in steps: measure decodes it into Chars, breakLines groups
 * them into index ranges, and layout picks the size, drops lines the overflow mode does not keep,
 * aligns the rest and places the glyphs. Chars and lines live in one static Scratch that arrange
 * overwrites, so only the last arrangement can be read and two layouts must not run at once.
 * Without a font, fixed fractions of the pixel size stand in for its metrics.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Utf8.h"

namespace gallop::ui {
namespace {

struct Char {
    uint32_t cp;
    uint32_t byte;
    int glyph;
    float kern;    // with the character before: moves this glyph, not the ones after it
    float advance; // the glyph's own
};

struct Line {
    size_t first, end; // chars [first, end)
    float width;
};

constexpr uint32_t kEllipsis = 0x2026;

bool isSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

class Run {
public:
    Run(const Font* font, int px) : font_(font), px_(float(px)) {}

    void measure(std::string_view text, std::vector<Char>& chars) const {
        chars.clear();
        int prev = 0;
        for (size_t i = 0; i < text.size();) {
            uint32_t byte = uint32_t(i);
            uint32_t cp = Utf8::next(text, i);
            // A carriage return yields no Char, so a CR LF pair breaks the line once.
            if (cp == '\r') continue;
            chars.push_back(make(cp, byte, prev));
            prev = cp == '\n' ? 0 : chars.back().glyph;
        }
    }

    Char make(uint32_t cp, uint32_t byte, int prev) const {
        if (cp == '\n') return {cp, byte, 0, 0, 0};
        if (cp == '\t') cp = ' ';
        int g = font_ ? font_->glyph(cp) : 0;
        if (font_ && !g && cp != ' ') g = font_->glyph(0xFFFD);
        float adv = font_ ? font_->advance(g, px_) : cp == ' ' ? 0.35f * px_ : 0.6f * px_;
        return {cp, byte, g, font_ ? font_->kerning(prev, g, px_) : 0.f, adv};
    }

    // Greedy breaking; `brokeWord` tells whether some word was split for want of width.
    void breakLines(const std::vector<Char>& chars, bool wrap, float maxWidth, std::vector<Line>& lines,
                    bool& brokeWord) const {
        lines.clear();
        brokeWord = false;
        size_t start = 0, lastSpace = SIZE_MAX;
        float width = 0;
        // Spaces at a line's end do not count, else right-aligned and centred lines would sit too
        // far left.
        auto trimmedWidth = [&](size_t a, size_t b) {
            while (b > a && isSpace(chars[b - 1].cp)) --b;
            float w = 0;
            for (size_t k = a; k < b; ++k) w += step(chars[k], k == a);
            return w;
        };
        for (size_t i = 0; i < chars.size(); ++i) {
            const Char& c = chars[i];
            if (c.cp == '\n') {
                lines.push_back({start, i, trimmedWidth(start, i)});
                start = i + 1;
                lastSpace = SIZE_MAX;
                width = 0;
                continue;
            }
            float adv = step(c, i == start);
            // Spaces never force a break; they hang past the edge. i > start leaves at least one
            // character on a line, however narrow the box, and 0.01 absorbs rounding in the sum.
            if (wrap && !isSpace(c.cp) && i > start && width + adv > maxWidth + 0.01f) {
                // With 10-wide characters, no kerning and maxWidth 45, 'aa bbb' overflows at the
                // second b: the cut falls on the space, the first line is 'aa' with width 20, and
                // start moves on to the first b. Without a space to cut at, the word is split at
                // i.
                size_t cut = lastSpace != SIZE_MAX && lastSpace > start ? lastSpace : i;
                if (cut == i) brokeWord = true;
                lines.push_back({start, cut, trimmedWidth(start, cut)});
                start = cut;
                while (start < chars.size() && isSpace(chars[start].cp)) ++start;
                lastSpace = SIZE_MAX;
                width = 0;
                // Characters passed since the cut move to the new line, so their width is summed
                // afresh, and c loses its kerning if it is now first.
                for (size_t k = start; k < i; ++k) width += step(chars[k], k == start);
                adv = step(c, i == start);
            }
            if (isSpace(c.cp)) lastSpace = i;
            width += adv;
        }
        // Pushed even when empty, so an empty string has one line and a final newline opens
        // another.
        lines.push_back({start, chars.size(), trimmedWidth(start, chars.size())});
    }

    // How far a character moves the pen. A line's first character has no kerning with whatever
    // ended the line before.
    static float step(const Char& c, bool firstOnLine) {
        return firstOnLine ? c.advance : c.kern + c.advance;
    }

    float ascent() const { return font_ ? font_->ascent(px_) : 0.8f * px_; }
    float lineHeight(float spacing) const {
        float h = font_ ? font_->ascent(px_) - font_->descent(px_) + font_->lineGap(px_) : px_;
        return h * spacing;
    }

private:
    const Font* font_;
    float px_;
};

struct Scratch {
    std::vector<Char> chars;
    std::vector<Line> lines;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// Lines and whether they fit, at one size.
bool arrange(const Run& run, const TextStyle& style, Vec2 box, std::string_view text) {
    Scratch& s = scratch();
    run.measure(text, s.chars);
    bool broke = false;
    run.breakLines(s.chars, style.wrap, box.x, s.lines, broke);
    float lh = run.lineHeight(style.lineSpacing);
    bool fits = !broke && float(s.lines.size()) * lh <= box.y + 0.5f;
    // When wrapping, a word split for want of width has already set broke; otherwise nothing is
    // split, so the widths are checked here.
    if (!style.wrap)
        for (const Line& l : s.lines) fits = fits && l.width <= box.x + 0.5f;
    return fits;
}

} // namespace

void TextLayout::layout(std::string_view text, const TextStyle& style, Vec2 box, LaidText& out) {
    out.glyphs.clear();
    out.lines.clear();
    const Font* font = Fonts::get(style.font);
    Scratch& s = scratch();

    int px = std::max(1, style.pixelSize);
    bool fits;
    if (style.bestFit) {
        int lo = std::max(1, std::min(style.minPixelSize, style.maxPixelSize)),
            hi = std::max(lo, style.maxPixelSize);
        // The largest size that fits; the smallest when none does.
        while (lo < hi) {
            // Rounding up lets lo = mid make progress when hi is lo + 1. In 20..32 with 25 the
            // largest fit, mid goes 26, 23, 24, 25. The search relies on smaller sizes fitting
            // whenever a larger one does.
            int mid = (lo + hi + 1) / 2;
            if (arrange(Run(font, mid), style, box, text))
                lo = mid;
            else
                hi = mid - 1;
        }
        px = lo;
    }
    Run run(font, px);
    // The last probe may have been at another size, so Scratch is filled again for px.
    fits = arrange(run, style, box, text);

    float lh = run.lineHeight(style.lineSpacing);
    float ascent = run.ascent();
    std::vector<Line>& lines = s.lines;
    std::vector<Char>& chars = s.chars;

    if (style.overflow != Overflow::Visible && lines.size() > 1) {
        // A box 50 high with lines of 24 has room for floor(50.5 / 24) = 2; one line stays however
        // low the box.
        size_t room = size_t(std::max(1.f, std::floor((box.y + 0.5f) / lh)));
        if (lines.size() > room) {
            fits = false;
            lines.resize(room);
            if (style.overflow == Overflow::Ellipsis) {
                // Trim the last line until the ellipsis fits after it.
                Line& last = lines.back();
                Char dots = run.make(kEllipsis, uint32_t(text.size()), 0);
                size_t end = last.end;
                auto width = [&](size_t e) {
                    float w = 0;
                    for (size_t k = last.first; k < e; ++k) w += Run::step(chars[k], k == last.first);
                    return w;
                };
                // Trailing spaces go too, so the dots follow the last word directly. When no
                // character fits beside them they stand alone, even if wider than the box.
                while (end > last.first && (width(end) + dots.advance > box.x || isSpace(chars[end - 1].cp)))
                    --end;
                // Chars after the cut belong to dropped lines or the trimmed tail, so no kept line
                // refers to them.
                chars.resize(end);
                chars.push_back(dots);
                last.end = chars.size();
                last.width = width(end) + dots.advance;
            }
        }
    }

    Vec2 anchor = alignPoint(style.align);
    float blockHeight = float(lines.size()) * lh;
    // Free space times the anchor: 100 - 48 at 0.5 gives 26. A block higher than the box makes
    // this negative, and it then starts above the top unless the anchor is 0.
    float top = std::round((box.y - blockHeight) * anchor.y);
    out.pixelSize = px;
    out.lineHeight = lh;
    out.fits = fits;
    out.extent = {0.f, blockHeight};
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        LaidLine ll;
        ll.width = l.width;
        ll.x = std::round((box.x - l.width) * anchor.x);
        ll.baseline = std::round(top + ascent + float(li) * lh);
        ll.firstByte = l.first < chars.size() ? chars[l.first].byte : uint32_t(text.size());
        ll.endByte = l.end < chars.size() ? chars[l.end].byte : uint32_t(text.size());
        out.extent.x = std::max(out.extent.x, l.width);

        float pen = 0;
        for (size_t k = l.first; k < l.end; ++k) {
            const Char& c = chars[k];
            if (c.cp == '\n') continue;
            // Kerning pulls this glyph towards the one before; the glyphs after it follow.
            const float kern = k == l.first ? 0.f : c.kern;
            LaidGlyph g;
            g.penX = ll.x + pen + kern;
            g.advance = c.advance;
            g.byte = c.byte;
            g.line = int(li);
            if (!isSpace(c.cp)) {
                if (!font) {
                    g.box = true;
                    g.pos = {std::round(g.penX + 0.08f * float(px)),
                             ll.baseline - std::round(0.7f * float(px))};
                    g.size = {std::round(0.44f * float(px)), std::round(0.7f * float(px))};
                } else {
                    const GlyphSlot& slot = GlyphCache::get(*font, style.font, c.glyph, px);
                    if (slot.ready && slot.region.w > 0) {
                        // Only the bitmap snaps to a whole pixel; pen keeps its fraction, so
                        // rounding errors do not add up along the line.
                        g.pos = {std::round(g.penX) + float(slot.left), ll.baseline + float(slot.top)};
                        g.size = {float(slot.region.w), float(slot.region.h)};
                        g.texels = slot.region.texels();
                    }
                }
            }
            // Spaces and glyphs whose slot is not ready are stored too, with size zero: Text::emit
            // skips them, but carets need their penX and advance.
            out.glyphs.push_back(g);
            pen += kern + c.advance;
        }
        out.lines.push_back(ll);
    }
}

} // namespace gallop::ui
