/*
 * Draws a string and keeps its layout between frames. emit, place and caretAt go through
 * layoutFor, which compares what the layout depends on with the last key and calls TextLayout only
 * when something differs. The layout is in screen pixels; pixelsPerUnit_, set by layoutFor,
 * converts back to the rectangle's units, so it is read only after that call.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Register.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Batcher.h"
#include "engine/ui/Colour.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Rect.h"

namespace gallop::ui {

Text* Text::label(const std::string& name, Entity* parent, const std::string& text, float size, bool bold,
                  Align align, Vec4 colour) {
    Entity* e = Entity::create(name, parent);
    e->addComponent<Rect>();
    auto* t = e->addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->align = align;
    t->colour = colour;
    t->raycastTarget = false;
    return t;
}

GALLOP_REGISTER(Text, .property("text", &Text::text)
                          .property("fontSize", &Text::fontSize)
                          .property("bold", &Text::bold)
                          .property("wrap", &Text::wrap)
                          .property("bestFit", &Text::bestFit))

void Text::setScale(float factor) {
    // A NaN or infinite factor counts as 1; the rest is held to 1..2.
    const float f = std::isfinite(factor) ? std::clamp(factor, 1.f, 2.f) : 1.f;
    if (f == scale_) return;
    scale_ = f;
    // The number is part of the Key, so a text lays itself out again at its next layoutFor.
    ++scaleGeneration_;
}

float Text::scale() {
    return scale_;
}

const LaidText& Text::layoutFor(const Rect& rect) {
    float k = rect.toScreen().uniformScale();
    // Callers divide by this, so a scale of zero becomes 1.
    pixelsPerUnit_ = k > 0 ? k : 1.f;
    Key key;
    key.px = std::max(1, int(std::lround(fontSize * pixelsPerUnit_)));
    key.minPx = std::max(1, int(std::lround(minSize * pixelsPerUnit_)));
    key.maxPx = std::max(1, int(std::lround(maxSize * pixelsPerUnit_)));
    // A larger text size makes a fixed size a range: as large as fits, down to the authored size.
    const float grown = std::max(fontSize, std::min(fontSize * scale_, kGrowCeiling));
    // At scale 2 a size of 20 grows to min(40, 32) = 32 and is fitted within 20..32, while a size
    // of 40 stays 40. Best fit has its own range and is left alone.
    const bool grows = grown > fontSize && !bestFit;
    if (grows) {
        key.minPx = key.px;
        key.maxPx = std::max(key.px, int(std::lround(grown * pixelsPerUnit_)));
    }
    key.scale = scaleGeneration_;
    key.box = glm::round(rect.size() * pixelsPerUnit_);
    // Overflow has three values and takes bits 3 and 4, so align starts at bit 5.
    key.flags = int(bold) | int(wrap) << 1 | int(bestFit) << 2 | int(overflow) << 3 | int(align) << 5;
    key.lineSpacing = lineSpacing;
    // The laid glyphs hold texel boxes taken from the glyph cache, so a new generation there
    // forces a new layout.
    key.glyphs = GlyphCache::generation();
    // Compare before copying the text in: most frames nothing changed.
    if (key_.text == text && key.px == key_.px && key.minPx == key_.minPx && key.maxPx == key_.maxPx &&
        key.box == key_.box && key.flags == key_.flags && key.lineSpacing == key_.lineSpacing &&
        key.glyphs == key_.glyphs && key.scale == key_.scale)
        return laid_;
    key.text = text;
    key_ = std::move(key);
    TextStyle style;
    style.font = bold ? FontStyle::Bold : FontStyle::Regular;
    style.pixelSize = key_.px;
    style.lineSpacing = lineSpacing;
    style.align = align;
    style.wrap = wrap;
    style.overflow = overflow;
    style.bestFit = bestFit || grows;
    style.minPixelSize = key_.minPx;
    style.maxPixelSize = key_.maxPx;
    TextLayout::layout(text, style, key_.box, laid_);
    return laid_;
}

void Text::emit(Batcher& b, const Rect& rect) {
    Vec4 c = finalColour();
    if (c.a <= 0.f || text.empty()) return;
    const LaidText& t = layoutFor(rect);
    const Affine& m = rect.toScreen();
    const Box local = rect.localBox();
    const uint32_t rgba = packColour(c);
    Atlas& atlas = Atlas::get();
    const uint32_t tex = atlas.imageId();
    const Vec2 white = atlas.whiteTexel();
    const float inv = 1.f / pixelsPerUnit_;
    const bool straight = m.axisAligned();
    // Whole pixels keep glyphs as sharp as they were rasterised.
    const Vec2 origin = glm::round(m.apply(local.min));

    // pos and size are layout pixels. An axis-aligned rectangle adds them to the rounded origin;
    // otherwise inv turns them into units and the four corners go through the transform, in the
    // same order round the glyph as the uvs.
    auto put = [&](Vec2 pos, Vec2 size, const Box& texels) {
        if (straight) {
            Box screen{origin + pos, origin + pos + size};
            if (b.visible(screen)) b.rect(tex, screen, texels, rgba);
            return;
        }
        Vec2 q[4] = {m.apply(local.min + pos * inv), m.apply(local.min + (pos + Vec2(size.x, 0)) * inv),
                     m.apply(local.min + (pos + size) * inv),
                     m.apply(local.min + (pos + Vec2(0, size.y)) * inv)};
        Vec2 uv[4] = {texels.min, {texels.max.x, texels.min.y}, texels.max, {texels.min.x, texels.max.y}};
        b.quad(tex, q, uv, rgba);
    };

    for (const LaidGlyph& g : t.glyphs) {
        if (g.size.x <= 0) continue;
        if (!g.box) {
            put(g.pos, g.size, g.texels);
            continue;
        }
        // No font: an outline box stands in for each character.
        float w = std::max(1.f, std::round(float(t.pixelSize) / 14.f));
        Box wt{white, white};
        put(g.pos, {g.size.x, w}, wt);
        put(g.pos + Vec2(0, g.size.y - w), {g.size.x, w}, wt);
        // The side strips stop w short at both ends, so the corners are not blended twice in a
        // translucent colour.
        put(g.pos + Vec2(0, w), {w, g.size.y - 2 * w}, wt);
        put(g.pos + Vec2(g.size.x - w, w), {w, g.size.y - 2 * w}, wt);
    }
}

// Tests the same conditions as emit, so emit finds this layout ready unless something changed in
// between.
void Text::place(const Rect& rect) {
    if (finalColour().a > 0.f && !text.empty()) layoutFor(rect);
}

void Text::caretAt(const Rect& rect, size_t byte, Vec2& top, Vec2& bottom) {
    const LaidText& t = layoutFor(rect);
    Box local = rect.localBox();
    float inv = 1.f / pixelsPerUnit_;
    float x = 0, baseline = 0;
    if (t.lines.empty()) {
        top = bottom = local.min;
        return;
    }
    const LaidLine* line = &t.lines.front();
    x = line->x;
    // Ends on the last line that starts at or before byte, so a caret before the first character
    // of a wrapped line stands there, not at the end of the line above.
    for (const LaidLine& l : t.lines)
        if (byte >= l.firstByte) line = &l;
    x = line->x;
    for (const LaidGlyph& g : t.glyphs) {
        if (&t.lines[size_t(g.line)] != line) continue;
        // x ends as the right side of the last glyph before byte, or stays at the line's start
        // when there is none.
        if (g.byte < byte) x = g.penX + g.advance;
    }
    baseline = line->baseline;
    const Font* font = Fonts::get(bold ? FontStyle::Bold : FontStyle::Regular);
    float px = float(t.pixelSize);
    float ascent = font ? font->ascent(px) : 0.8f * px, descent = font ? -font->descent(px) : 0.2f * px;
    top = local.min + Vec2(x, baseline - ascent) * inv;
    bottom = local.min + Vec2(x, baseline + descent) * inv;
}

} // namespace gallop::ui
