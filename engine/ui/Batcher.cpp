/*
 * Turns quads and triangle lists into one shared vertex and index array plus a list of draw
 * commands. begin() points the batcher at a list and must come before any drawing; each shape then
 * appends its vertices and indices and calls command(), which extends the last command or opens a
 * new one. finish() converts the atlas coordinates and lets go of the list.
 */
#include "engine/ui/Batcher.h"

#include <algorithm>

#include "engine/ui/Images.h"

namespace gallop::ui {
namespace {

ClipRect toClip(const Box& b, int w, int h) {
    // The whole screen reads as "no clip", so the renderer can skip the scissor.
    if (b.min.x <= 0 && b.min.y <= 0 && b.max.x >= float(w) && b.max.y >= float(h)) return ClipRect{};
    return {b.min.x, b.min.y, b.width(), b.height()};
}

bool sameClip(const ClipRect& a, const ClipRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

void Batcher::begin(DrawList& list, int width, int height, uint32_t atlasImage) {
    list_ = &list;
    list.clear();
    list.width = width;
    list.height = height;
    atlas_ = atlasImage;
    // The screen box is the bottom of the clip stack, so clips_.back() is valid from here on.
    clips_.assign(1, Box{{0, 0}, {float(width), float(height)}});
    atlasCommands_.clear();
}

void Batcher::finish() {
    // With the list already released, a second call does nothing, so no coordinate is divided
    // twice.
    if (!list_) return;
    const ImageData* atlas = Images::find(atlas_);
    if (atlas && atlas->width > 0 && atlas->height > 0) {
        Vec2 inv(1.f / float(atlas->width), 1.f / float(atlas->height));
        for (uint32_t ci : atlasCommands_) {
            const DrawCommand& cmd = list_->commands[ci];
            // Each vertex belongs to one command; the first index points at the first vertex of it.
            if (cmd.indexCount == 0) continue;
            // The indices give the vertex range: two merged quads that open the list have 12
            // indices spanning vertices 0 to 7, and each of those is scaled once though some are
            // indexed twice.
            uint32_t lo = UINT32_MAX, hi = 0;
            for (uint32_t k = cmd.firstIndex; k < cmd.firstIndex + cmd.indexCount; ++k) {
                lo = std::min(lo, list_->indices[k]);
                hi = std::max(hi, list_->indices[k]);
            }
            for (uint32_t v = lo; v <= hi; ++v) list_->vertices[v].uv *= inv;
        }
    }
    list_ = nullptr;
}

void Batcher::pushClip(const Box& screen) {
    // Intersecting with the current clip means a nested clip can only narrow the area, not widen
    // it.
    clips_.push_back(clips_.back().intersect(screen));
}

void Batcher::popClip() {
    // The screen box stays even if pops outnumber pushes.
    if (clips_.size() > 1) clips_.pop_back();
}

void Batcher::command(uint32_t texture, size_t indexCount) {
    auto& cmds = list_->commands;
    ClipRect clip = toClip(clips_.back(), list_->width, list_->height);
    // Only the last command may grow: its indices end where the new ones start, and joining an
    // earlier one would change the draw order.
    if (!cmds.empty() && cmds.back().texture == texture && sameClip(cmds.back().clip, clip)) {
        cmds.back().indexCount += uint32_t(indexCount);
        return;
    }
    DrawCommand c;
    c.texture = texture;
    // The caller has already appended its indices, so the start lies behind the end: a second quad
    // under a new texture starts at 12 - 6 = 6.
    c.firstIndex = uint32_t(list_->indices.size() - indexCount);
    c.indexCount = uint32_t(indexCount);
    c.clip = clip;
    if (texture == atlas_) atlasCommands_.push_back(uint32_t(cmds.size()));
    cmds.push_back(c);
}

void Batcher::quad(uint32_t texture, const Vec2* pos, const Vec2* uv, uint32_t rgba) {
    auto& v = list_->vertices;
    auto& idx = list_->indices;
    uint32_t base = uint32_t(v.size());
    for (int i = 0; i < 4; ++i) v.push_back({pos[i], uv[i], rgba});
    // Two triangles share the diagonal from corner 0 to corner 2; base shifts them to this quad's
    // place in the shared array.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
    command(texture, 6);
}

void Batcher::rect(uint32_t texture, const Box& p, const Box& t, uint32_t rgba) {
    Vec2 pos[4] = {p.min, {p.max.x, p.min.y}, p.max, {p.min.x, p.max.y}};
    Vec2 uv[4] = {t.min, {t.max.x, t.min.y}, t.max, {t.min.x, t.max.y}};
    quad(texture, pos, uv, rgba);
}

void Batcher::triangles(uint32_t texture, const Vec2* pos, const Vec2* uv, size_t n, const uint16_t* indices,
                        size_t count, uint32_t rgba) {
    if (n == 0 || count == 0) return;
    auto& v = list_->vertices;
    auto& idx = list_->indices;
    uint32_t base = uint32_t(v.size());
    for (size_t i = 0; i < n; ++i) v.push_back({pos[i], uv[i], rgba});
    for (size_t k = 0; k < count; ++k) idx.push_back(base + indices[k]);
    command(texture, count);
}

} // namespace gallop::ui
