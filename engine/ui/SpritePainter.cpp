/*
 * Paints by visiting each pixel, asking a caller's function for the distance or coverage at its
 * centre and blending the colour in. Both fill routes and fillCoverage end in lay, which
 * composites onto px_, so the order of the calls decides what lies on top. rgba8 converts a copy,
 * so painting can go on after it.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>

namespace gallop::ui {

// Without paint, px_ stays empty; fill, fillCoverage and rgba8 must therefore return before they
// index it.
SpritePainter::SpritePainter(int size, float units, bool paint)
    : size_(size), paints_(paint), unitsPerPixel_(units / float(size)),
      px_(paint ? size_t(size) * size : 0, Vec4(1, 1, 1, 0)) {}

void SpritePainter::lay(int x, int y, const Vec4& c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    Vec4& d = px_[size_t(y) * size_ + x];
    // Source-over with straight alpha: 0.5 laid on 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. The early
    // return above keeps outA over zero for the division.
    float outA = a + d.a * (1 - a);
    Vec3 rgb = (Vec3(c) * a + Vec3(d) * d.a * (1 - a)) / outA;
    d = Vec4(rgb, outA);
}

void SpritePainter::fill(const Shape& shape, const Vec4& colour) {
    fill(shape, [&](Vec2) { return colour; });
}

void SpritePainter::fill(const Shape& shape, const Paint& paint) {
    if (!paints_) return;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            Vec2 p = (Vec2(float(x), float(y)) + 0.5f) * unitsPerPixel_;
            float dPixels = shape(p) / unitsPerPixel_;
            // A pixel centre on the edge gets 0.5, half a pixel inside 1 and half a pixel outside
            // 0, so the edge ramps over one pixel.
            float cover = glm::clamp(0.5f - dPixels, 0.f, 1.f);
            if (cover > 0) lay(x, y, paint(p), cover);
        }
}

void SpritePainter::fillCoverage(const std::function<float(Vec2)>& coverage, const Vec4& colour) {
    if (!paints_) return;
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            Vec2 p = (Vec2(float(x), float(y)) + 0.5f) * unitsPerPixel_;
            lay(x, y, colour, glm::clamp(coverage(p), 0.f, 1.f));
        }
}

std::vector<uint8_t> SpritePainter::rgba8() const {
    if (!paints_) return {};
    std::vector<Vec4> c = px_;
    // A few rounds of growing colour outwards cover the filter's reach.
    for (int round = 0; round < 3; ++round) {
        // Writing to a copy keeps a round from reading its own results, so colour moves one pixel
        // per round.
        std::vector<Vec4> next = c;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                if (c[size_t(y) * size_ + x].a > 0) continue;
                Vec3 sum(0);
                float w = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= size_ || ny >= size_) continue;
                        const Vec4& n = c[size_t(ny) * size_ + nx];
                        if (n.a > 0) sum += Vec3(n), w += 1;
                    }
                // The tiny alpha marks the pixel as coloured for the next round; it writes as 0.
                if (w > 0) next[size_t(y) * size_ + x] = Vec4(sum / w, 1e-6f);
            }
        c.swap(next);
    }
    std::vector<uint8_t> out(c.size() * 4);
    for (size_t i = 0; i < c.size(); ++i) {
        for (int k = 0; k < 4; ++k) out[i * 4 + k] = uint8_t(glm::clamp(c[i][k], 0.f, 1.f) * 255.f + 0.5f);
    }
    return out;
}

} // namespace gallop::ui
