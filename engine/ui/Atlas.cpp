#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Images.h"
#include "engine/ui/SpriteArt.h"
#include "engine/ui/Sprites.h"

namespace gallop::ui {
namespace {
constexpr int kMargin = 2; // keeps bilinear filtering from pulling in a neighbour's texels
}

Atlas& Atlas::get() {
    static Atlas* atlas = [] {
        auto* a = new Atlas();
        // "white" is the atlas's own patch: plain colour for any rectangle, before any sprite is in.
        Vec2 w = a->whiteTexel();
        Sprites::add({"white", a->imageId(), {w, w}, Vec4(0)});
        return a;
    }();
    return *atlas;
}

void Atlas::endPermanent() {
    for (const Shelf& sh : shelves_) permanentEnd_ = std::max(permanentEnd_, sh.y + sh.height);
    permanentPhase_ = false;
}

Atlas::Atlas() {
    ImageData img;
    img.width = kWidth;
    img.height = kStartHeight;
    imageId_ = Images::add(std::move(img));
    shelves_.push_back({0, 5 + kMargin, 5 + kMargin});
}

// Transparent white from that row down, so that filtering at a shape's edge fades its alpha, not
// its colour.
void Atlas::clearRows(int from) {
    ImageData& im = image();
    if (im.gpuOnly) {
        if (from < im.height) patch({0, from, kWidth, im.height - from}, {});
        return;
    }
    for (size_t i = size_t(from) * kWidth * 4; i < im.rgba.size(); i += 4) {
        im.rgba[i] = im.rgba[i + 1] = im.rgba[i + 2] = 255;
        im.rgba[i + 3] = 0;
    }
}

void Atlas::settle() {
    ImageData& im = image();
    const uint32_t onGpu = Renderer::uiImageVersion(imageId_);
    if (!im.gpuOnly) {
        // 8 MiB the process would otherwise hold twice: the renderer's copy is the one kept.
        if (onGpu != 0 && onGpu == im.version && !im.rgba.empty()) {
            std::vector<uint8_t>().swap(im.rgba);
            im.gpuOnly = true;
            gpuSeen_ = true;
        }
        return;
    }
    if (onGpu == 0) {
        // No renderer holds the pixels any more (a new one came, or none is left): make them
        // again from the sprites.
        if (gpuSeen_ || !Renderer::attached()) {
            painted_ = false;
            paint();
        }
        return;
    }
    gpuSeen_ = true;
    std::erase_if(im.patches, [&](const ImagePatch& p) { return p.version <= onGpu; });
}

void Atlas::patch(const Region& r, std::vector<uint8_t> rgba) {
    ImageData& im = image();
    im.patches.push_back({r.x, r.y, r.w, r.h, std::move(rgba), ++im.version});
}

void Atlas::patchFramed(const Region& r, const std::function<void(int y, uint8_t* row)>& rowOf) {
    const int x0 = std::max(r.x - kMargin, 0), y0 = std::max(r.y - kMargin, 0);
    const int x1 = std::min(r.x + r.w + kMargin, kWidth), y1 = std::min(r.y + r.h + kMargin, height());
    const int bw = x1 - x0, bh = y1 - y0;
    if (bw <= 0 || bh <= 0) return;
    std::vector<uint8_t> block(size_t(bw) * size_t(bh) * 4, 255);
    for (size_t i = 3; i < block.size(); i += 4) block[i] = 0;
    for (int y = 0; y < r.h && r.y + y < y1; ++y)
        rowOf(y, &block[(size_t(r.y - y0 + y) * size_t(bw) + size_t(r.x - x0)) * 4]);
    patch({x0, y0, bw, bh}, std::move(block));
}

void Atlas::paint() {
    if (painted_) {
        settle();
        return;
    }
    painted_ = true;
    ImageData& im = image();
    if (Renderer::attached()) {
        // A renderer draws it: the pixels live on the GPU alone from the start, and only the
        // texels written are ever touched there (no 8 MiB to clear and upload on the first frame).
        std::vector<uint8_t>().swap(im.rgba);
        im.patches.clear();
        im.gpuOnly = true;
        gpuSeen_ = false;
        patchFramed({0, 0, 5, 5}, [](int, uint8_t* row) {
            for (int x = 0; x < 5; ++x) row[x * 4 + 3] = 255;
        });
    } else {
        im.gpuOnly = false;
        im.patches.clear();
        im.rgba.resize(size_t(kWidth) * size_t(im.height) * 4);
        clearRows(0);
        // The white patch: 5 x 5 opaque texels at the top-left corner, sampled at its middle.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) im.rgba[(size_t(y) * kWidth + x) * 4 + 3] = 255;
    }
    if (permanentPhase_) {
        // No sprite is in yet, so the places given so far were glyphs', never written: free them.
        shelves_.assign(1, {0, 5 + kMargin, 5 + kMargin});
    } else {
        std::erase_if(shelves_, [&](const Shelf& s) { return s.y >= permanentEnd_; });
        SpriteArt::paintInto(*this);
    }
    ++im.version;
    ++generation_;
}

ImageData& Atlas::image() const {
    return *Images::edit(imageId_);
}

int Atlas::height() const {
    return image().height;
}

bool Atlas::grow() {
    ImageData& im = image();
    // A texture on the GPU alone would lose its pixels to a bigger one: glyphs make room instead.
    if (im.height >= kMaxHeight || im.gpuOnly) return false;
    int h = std::min(im.height * 2, kMaxHeight);
    im.height = h;
    if (painted_) {
        size_t old = im.rgba.size();
        im.rgba.resize(size_t(kWidth) * h * 4, 255);
        for (size_t i = old + 3; i < im.rgba.size(); i += 4) im.rgba[i] = 0;
    }
    ++im.version;
    return true;
}

std::optional<Atlas::Region> Atlas::allocate(int w, int h, bool permanent) {
    if (w <= 0 || h <= 0) return Region{0, 0, 0, 0};
    // Each region keeps its margin to the right and below; neighbours keep theirs.
    int cw = w + kMargin, ch = h + kMargin;
    if (cw > kWidth) return std::nullopt;
    if (permanent != permanentPhase_) {
        if (permanent) Log::error("ui atlas: permanent space asked for after the sprites were painted");
        permanent = permanentPhase_;
    }
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        bool ofKind = permanent || s.y >= permanentEnd_;
        if (!ofKind || s.height < ch || s.height > ch * 2 || s.used + cw > kWidth) continue;
        if (!best || s.height < best->height) best = &s;
    }
    if (!best) {
        int top = 0;
        for (const Shelf& s : shelves_) top = std::max(top, s.y + s.height);
        // Round shelf heights up a little, so that near sizes share rows.
        int sh = ch <= 16 ? ch : (ch + 7) / 8 * 8;
        while (top + sh > height())
            if (!grow()) {
                if (top + ch > height()) return std::nullopt;
                sh = ch;
                break;
            }
        shelves_.push_back({top, sh, 0});
        best = &shelves_.back();
    }
    Region r{best->used, best->y, w, h};
    best->used += cw;
    return r;
}

void Atlas::write(const Region& r, const uint8_t* rgba, int stride) {
    if (!painted_) return;
    ImageData& im = image();
    if (im.gpuOnly) {
        patchFramed(
            r, [&](int y, uint8_t* row) { std::memcpy(row, rgba + size_t(y) * stride, size_t(r.w) * 4); });
        return;
    }
    for (int y = 0; y < r.h; ++y)
        std::memcpy(&im.rgba[(size_t(r.y + y) * kWidth + r.x) * 4], rgba + size_t(y) * stride,
                    size_t(r.w) * 4);
    ++im.version;
}

void Atlas::writeAlpha(const Region& r, const uint8_t* alpha, int stride) {
    if (!painted_) return;
    ImageData& im = image();
    auto coverage = [&](int y, uint8_t* row) {
        const uint8_t* src = alpha + size_t(y) * stride;
        for (int x = 0; x < r.w; ++x) {
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = src[x];
        }
    };
    if (im.gpuOnly) {
        patchFramed(r, coverage);
        return;
    }
    for (int y = 0; y < r.h; ++y) coverage(y, &im.rgba[(size_t(r.y + y) * kWidth + r.x) * 4]);
    ++im.version;
}

void Atlas::dropTransient() {
    std::erase_if(shelves_, [&](const Shelf& s) { return s.y >= permanentEnd_; });
    clearRows(permanentEnd_);
    if (!image().gpuOnly) ++image().version;
    ++generation_;
    Log::info("ui atlas: full; glyphs dropped and rasterised again as they are used");
}

} // namespace gallop::ui
