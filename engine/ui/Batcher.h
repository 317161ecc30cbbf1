// Builds the frame's DrawList: triangles in screen pixels, merged into one command for as long as
// the texture and the clip stay the same. Coordinates into the atlas are given in texels and
// turned into 0..1 when the list is finished, so the atlas may grow while the frame is built.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Box.h"
#include "engine/render/UiDrawList.h"

namespace gallop::ui {

class Batcher {
public:
    void begin(DrawList& list, int width, int height, uint32_t atlasImage);
    void finish();

    void pushClip(const Box& screen);
    void popClip();
    const Box& clip() const { return clips_.back(); }
    // False when the screen box lies wholly outside the clip, so there is nothing to draw.
    bool visible(const Box& screen) const { return clips_.back().overlaps(screen); }

    // Corners in order round the quad (top-left, top-right, bottom-right, bottom-left).
    void quad(uint32_t texture, const Vec2* pos, const Vec2* uv, uint32_t rgba);
    // An axis-aligned rectangle, the common case.
    void rect(uint32_t texture, const Box& pos, const Box& uv, uint32_t rgba);
    // Any triangles: `n` vertices, `indices` into them.
    void triangles(uint32_t texture, const Vec2* pos, const Vec2* uv, size_t n, const uint16_t* indices,
                   size_t count, uint32_t rgba);

    DrawList* list() const { return list_; }

private:
    void command(uint32_t texture, size_t indexCount);

    DrawList* list_ = nullptr;
    uint32_t atlas_ = 0;
    std::vector<Box> clips_;
    std::vector<uint32_t> atlasCommands_;
};

} // namespace gallop::ui
