/*
 * Keeps rasterised glyphs in the shared atlas, keyed by style, glyph and pixel size. get() draws a
 * glyph on first request; when the atlas has no room it marks the cache full, and beginFrame()
 * later empties both. A changed atlas generation also clears the slots, as their regions are then
 * stale.
 */
#include "engine/ui/GlyphCache.h"

#include <unordered_map>

#include "engine/ui/Font.h"

namespace gallop::ui {
namespace {

struct Cache {
    std::unordered_map<uint64_t, GlyphSlot> slots;
    bool full = false;
    uint32_t atlasGeneration = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

} // namespace

const GlyphSlot& GlyphCache::get(const Font& font, FontStyle style, int glyph, int pixelSize) {
    Cache& c = cache();
    Atlas& atlas = Atlas::get();
    if (c.atlasGeneration != atlas.generation()) {
        c.slots.clear();
        c.atlasGeneration = atlas.generation();
    }
    // Bit 63 holds the style, the bits above 32 the size and the low 32 the glyph. The font is not
    // included, so a style must keep to one font.
    uint64_t key =
        (uint64_t(style == FontStyle::Bold) << 63) | (uint64_t(uint32_t(pixelSize)) << 32) | uint32_t(glyph);
    auto [it, fresh] = c.slots.try_emplace(key);
    GlyphSlot& slot = it->second;
    // Once full, a glyph that found no room is not rasterised again until the cache is emptied.
    if (!fresh && (slot.ready || c.full)) return slot;
    Font::Bitmap bm = font.rasterise(glyph, float(pixelSize));
    slot.left = bm.left;
    slot.top = bm.top;
    if (bm.width == 0) {
        slot.ready = true;
        return slot;
    }
    auto region = atlas.allocate(bm.width, bm.height);
    if (!region) {
        // Drawn next frame, after the cache has been emptied; text skips it until then.
        c.full = true;
        slot.ready = false;
        return slot;
    }
    atlas.writeAlpha(*region, bm.alpha.data(), bm.width);
    slot.region = *region;
    slot.ready = true;
    return slot;
}

void GlyphCache::beginFrame() {
    Cache& c = cache();
    if (!c.full) return;
    c.full = false;
    Atlas::get().dropTransient();
    c.slots.clear();
    c.atlasGeneration = Atlas::get().generation();
}

uint32_t GlyphCache::generation() {
    return Atlas::get().generation();
}

} // namespace gallop::ui
