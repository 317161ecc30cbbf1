/*
 * Stores the pixels as bytes and derives the smaller levels from them. A version number ties the
 * two together: buildMipmaps() records the version it worked from, and mipmaps() returns the
 * levels only while it still matches. So paint first, call markChanged() if needed, and build
 * last.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace gallop {

Texture::Texture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      rgba_(size_t(width_) * size_t(height_) * 4, 255) {}

// Ignores points outside the image, while get() clamps them to the edge. Writes just its own four
// bytes, so threads can paint separate rows.
void Texture::set(int x, int y, const Vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(std::clamp(c[i], 0.f, 1.f) * 255.f + 0.5f);
}

Vec4 Texture::get(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

void Texture::buildMipmaps() const {
    mips_.clear();
    const std::vector<uint8_t>* src = &rgba_;
    int w = width_, h = height_;
    // 8 × 2 goes to 4 × 1, 2 × 1, 1 × 1; a 1 × 1 image gets no levels.
    while (w > 1 || h > 1) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        std::vector<uint8_t> level(size_t(nw) * size_t(nh) * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                // A 2 × 2 box; an odd edge repeats its last texel.
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                for (int c = 0; c < 4; ++c) {
                    auto texel = [&](int tx, int ty) {
                        return int((*src)[(size_t(ty) * size_t(w) + size_t(tx)) * 4 + size_t(c)]);
                    };
                    level[(size_t(y) * size_t(nw) + size_t(x)) * 4 + size_t(c)] =
                        uint8_t((texel(x0, y0) + texel(x1, y0) + texel(x0, y1) + texel(x1, y1) + 2) / 4);
                }
            }
        mips_.push_back(std::move(level));
        // Set after push_back, which may move the earlier levels.
        src = &mips_.back();
        w = nw;
        h = nh;
    }
    mipsVersion_ = version_;
}

const std::vector<std::vector<uint8_t>>& Texture::mipmaps() const {
    static const std::vector<std::vector<uint8_t>> none;
    return mipsVersion_ == version_ ? mips_ : none;
}

} // namespace gallop
