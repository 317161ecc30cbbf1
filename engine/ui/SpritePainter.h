// A square canvas that sprites are painted on at start-up: shapes given by signed distance
// functions in design units, anti-aliased by their distance in pixels, laid one over another.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace gallop::ui {

class SpritePainter {
public:
    using Shape = std::function<float(Vec2)>;
    using Paint = std::function<Vec4(Vec2)>;

    // `size` pixels on a side, spanning `units` design units. One that does not `paint` only
    // knows its size (the atlas places the sprites before their pixels are wanted).
    SpritePainter(int size, float units, bool paint = true);

    int size() const { return size_; }
    bool paints() const { return paints_; }
    // Lays a colour over everything inside the shape.
    void fill(const Shape& shape, const Vec4& colour);
    // The same with a colour that varies over the sprite (gradients, shine).
    void fill(const Shape& shape, const Paint& paint);
    // Coverage as the caller computes it, 0..1 per pixel (soft shadows).
    void fillCoverage(const std::function<float(Vec2)>& coverage, const Vec4& colour);

    // RGBA8, straight alpha. Transparent pixels take their nearest painted neighbour's colour, so a
    // coloured sprite's edge does not darken when filtered.
    std::vector<uint8_t> rgba8() const;

private:
    void lay(int x, int y, const Vec4& c, float coverage);

    int size_;
    bool paints_;
    float unitsPerPixel_;
    std::vector<Vec4> px_;
};

} // namespace gallop::ui
