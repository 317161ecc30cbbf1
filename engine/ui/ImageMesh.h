// The triangles of an image in its rectangle: whole, sliced into nine (corners kept at their
// size, edges and middle stretched), or partly filled (a bar from one side, or a pie that sweeps
// round from a clock position), with the sprite's texels mapped onto them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Box.h"

namespace gallop::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills use Left or Right, vertical ones Bottom or Top, radial ones start at any of
// the four (Top is twelve o'clock).
enum class FillOrigin { Left, Right, Bottom, Top };

struct Mesh2D {
    std::vector<Vec2> pos;
    std::vector<Vec2> uv;
    std::vector<uint16_t> indices;
    void clear() {
        pos.clear();
        uv.clear();
        indices.clear();
    }
    size_t triangleCount() const { return indices.size() / 3; }
    Box extent() const;
};

class ImageMesh {
public:
    static void simple(const Box& rect, const Box& texels, Mesh2D& out);
    // `border` (left, top, right, bottom) in the rectangle's units; shrunk evenly when the
    // rectangle is too small for both borders.
    static void sliced(const Box& rect, const Box& texels, const Vec4& texelBorder, const Vec4& border,
                       Mesh2D& out);
    static void filled(const Box& rect, const Box& texels, FillMethod method, FillOrigin origin, float amount,
                       bool clockwise, Mesh2D& out);
};

} // namespace gallop::ui
