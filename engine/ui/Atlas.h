// The one texture most of the UI draws from: a white patch for plain colour, the painted sprites
// and the glyphs rasterised so far. Sprites go in once, when painted (see SpriteArt); glyphs come on
// demand and are dropped together when the texture is full, to be rasterised again as they are next
// used. Glyphs made before the sprites are in stay for good. The pixels themselves exist only from
// the first draw list on, so a run without a screen places sprites and glyphs but never holds them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/Box.h"

namespace gallop::ui {

struct ImageData;

class Atlas {
public:
    struct Region {
        int x = 0, y = 0, w = 0, h = 0;
        Box texels() const { return {{float(x), float(y)}, {float(x + w), float(y + h)}}; }
    };

    static constexpr int kWidth = 2048;
    static constexpr int kStartHeight = 1024;
    static constexpr int kMaxHeight = 2048;

    // Made on first use, with the white patch and no sprites yet.
    static Atlas& get();
    // Gives the texture its pixels (idempotent): sprites placed before are painted into theirs,
    // and glyphs laid out before are dropped, so that text rasterises them again into them. Called
    // before each draw list: once the renderer holds the pixels the CPU copy goes and changes
    // travel as patches; a renderer that holds none (a new one) has them painted again.
    void paint();
    bool painted() const { return painted_; }

    uint32_t imageId() const { return imageId_; }
    int width() const { return kWidth; }
    int height() const;
    // Texel coordinates of the middle of the white patch.
    Vec2 whiteTexel() const { return {2.f, 2.f}; }

    // Space for w x h pixels with a clear margin around; permanent space (sprites) is never dropped.
    // Empty when even a grown texture cannot hold it.
    std::optional<Region> allocate(int w, int h, bool permanent = false);
    // Copies an RGBA8 block into a region and marks the texture for upload (nothing before paint()).
    void write(const Region& r, const uint8_t* rgba, int stride);
    // Coverage only: white with the given alpha.
    void writeAlpha(const Region& r, const uint8_t* alpha, int stride);
    // Forgets every glyph; GlyphCache watches generation() to know its regions are gone.
    void dropTransient();
    // The sprites are in: space asked for from now on is glyphs', which may be dropped.
    void endPermanent();
    uint32_t generation() const { return generation_; }

private:
    Atlas();
    ImageData& image() const;
    bool grow();
    // Lets the GPU's copy be the only one once it is current; paints again when it is gone.
    void settle();
    void patch(const Region& r, std::vector<uint8_t> rgba);
    // A region's pixels (row by row from `rowOf`) in a frame of transparent margin: on the GPU
    // alone nothing else is ever cleared, so each region brings the clear texels filtering reads.
    void patchFramed(const Region& r, const std::function<void(int y, uint8_t* row)>& rowOf);
    void clearRows(int from);

    struct Shelf {
        int y, height, used;
    };
    uint32_t imageId_ = 0;
    std::vector<Shelf> shelves_;
    int permanentEnd_ = 0; // rows below this hold only transient shelves
    bool permanentPhase_ = true;
    uint32_t generation_ = 0;
    bool painted_ = false;
    bool gpuSeen_ = false; // a renderer has drawn the pixels kept on the GPU alone
};

} // namespace gallop::ui
