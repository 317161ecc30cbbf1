// Glyphs rasterised into the atlas at the exact pixel sizes the screen asks for, so text stays
// crisp at any scale. When the atlas is full the cache empties itself at the next frame's start.
#pragma once

#include <cstdint>

#include "engine/ui/Atlas.h"
#include "engine/ui/Fonts.h"

namespace gallop::ui {

class Font;

struct GlyphSlot {
    Atlas::Region region;  // empty for glyphs with no ink (spaces)
    int left = 0, top = 0; // from the pen on the baseline
    bool ready = false;    // false while there is no room this frame
};

class GlyphCache {
public:
    static const GlyphSlot& get(const Font& font, FontStyle style, int glyph, int pixelSize);
    // Drops every glyph if the atlas filled up during the last frame.
    static void beginFrame();
    // Rises each time cached glyphs (and the texels laid out text points at) are dropped.
    static uint32_t generation();
};

} // namespace gallop::ui
