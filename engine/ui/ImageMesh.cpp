/*
 * Builds the vertices, texel coordinates and indices of one image into a Mesh2D that the caller
 * supplies and may reuse, since each builder clears it first. Whole images and bars are a single
 * quad, sliced ones a 4x4 grid of points joined into up to nine quads, and partial pies a fan of
 * triangles round the centre. Positions stay in the rectangle's own space, and the caller applies
 * any transform afterwards.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace gallop::ui {
namespace {

// Texel position of a point of the rectangle.
Vec2 mapUv(const Box& rect, const Box& texels, Vec2 p) {
    // The floor on the size keeps a rectangle of zero width or height from dividing by zero.
    Vec2 t = (p - rect.min) / glm::max(rect.size(), Vec2(1e-6f));
    return texels.min + t * texels.size();
}

void addQuad(Mesh2D& m, const Box& r, const Box& t) {
    uint16_t base = uint16_t(m.pos.size());
    m.pos.insert(m.pos.end(), {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}});
    m.uv.insert(m.uv.end(), {t.min, {t.max.x, t.min.y}, t.max, {t.min.x, t.max.y}});
    // Indices count from the vertices already in the mesh, so a quad can be appended after others;
    // both triangles share the diagonal from min to max.
    for (uint16_t k : {0, 1, 2, 0, 2, 3}) m.indices.push_back(uint16_t(base + k));
}

// Clock angle in degrees (0 = twelve o'clock, growing clockwise on screen) of each origin.
float originAngle(FillOrigin o) {
    switch (o) {
    case FillOrigin::Top:
        return 0;
    case FillOrigin::Right:
        return 90;
    case FillOrigin::Bottom:
        return 180;
    case FillOrigin::Left:
        return 270;
    }
    return 0;
}

// Where the ray from the middle at a clock angle meets the edge of the unit square [-1, 1]².
Vec2 squareEdge(float clockDegrees) {
    float r = clockDegrees * kDeg2Rad;
    // y grows downwards, hence the minus: 0 degrees gives (0, -1), the top, and 90 gives (1, 0),
    // the right.
    Vec2 d{std::sin(r), -std::cos(r)};
    float m = std::max(std::abs(d.x), std::abs(d.y));
    // Scaling the larger component to 1 pushes the point from the circle out to the square: 45
    // degrees becomes the corner (1, -1), not (0.71, -0.71).
    return d / m;
}

} // namespace

Box Mesh2D::extent() const {
    if (pos.empty()) return {};
    // Starts from a real point, so a mesh far from the origin does not have its extent stretched
    // to include it.
    Box b{pos[0], pos[0]};
    for (const Vec2& p : pos) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void ImageMesh::simple(const Box& rect, const Box& texels, Mesh2D& out) {
    out.clear();
    addQuad(out, rect, texels);
}

void ImageMesh::sliced(const Box& rect, const Box& texels, const Vec4& tb, const Vec4& border, Mesh2D& out) {
    out.clear();
    Vec4 b = glm::max(border, Vec4(0.f));
    // Too small for its corners: shrink them in proportion rather than fold them over.
    float sx = b.x + b.z > rect.width() ? rect.width() / std::max(b.x + b.z, 1e-6f) : 1.f;
    // Each axis shrinks on its own: top and bottom borders of 30 in a height of 40 are scaled by
    // 2/3 to 20 each, which leaves no middle row, while the side borders keep their size.
    float sy = b.y + b.w > rect.height() ? rect.height() / std::max(b.y + b.w, 1e-6f) : 1.f;
    b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;
    float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max.x - b.z, rect.max.x};
    float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max.y - b.w, rect.max.y};
    // Texel borders are not shrunk with the drawn ones, so a squeezed corner still shows its whole
    // part of the sprite.
    float us[4] = {texels.min.x, texels.min.x + tb.x, texels.max.x - tb.z, texels.max.x};
    float vs[4] = {texels.min.y, texels.min.y + tb.y, texels.max.y - tb.w, texels.max.y};
    uint16_t base = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            out.pos.push_back({xs[x], ys[y]});
            out.uv.push_back({us[x], vs[y]});
        }
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // All sixteen points stay in the mesh whatever is skipped here, so the index
            // arithmetic below holds: i + 1 is the next column, i + 4 the next row.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue; // a border of zero width
            uint16_t i = uint16_t(base + y * 4 + x);
            for (uint16_t k : {uint16_t(i), uint16_t(i + 1), uint16_t(i + 5), uint16_t(i), uint16_t(i + 5),
                               uint16_t(i + 4)})
                out.indices.push_back(k);
        }
}

void ImageMesh::filled(const Box& rect, const Box& texels, FillMethod method, FillOrigin origin, float amount,
                       bool clockwise, Mesh2D& out) {
    out.clear();
    float f = glm::clamp(amount, 0.f, 1.f);
    if (f <= 0.f) return;
    // A full pie takes this path too, as neither branch below trims it and one quad covers the
    // whole rectangle.
    if (method != FillMethod::Radial360 || f >= 1.f) {
        Box r = rect;
        if (method == FillMethod::Horizontal) {
            if (origin == FillOrigin::Right)
                r.min.x = rect.max.x - rect.width() * f;
            else
                r.max.x = rect.min.x + rect.width() * f;
        } else if (method == FillMethod::Vertical) {
            if (origin == FillOrigin::Top)
                r.max.y = rect.min.y + rect.height() * f;
            else
                r.min.y = rect.max.y - rect.height() * f;
        }
        // The texels are cut along with the bar, so the sprite is uncovered rather than squashed:
        // a quarter fill from the left of a sprite 64 texels wide shows the first 16.
        addQuad(out, r, {mapUv(rect, texels, r.min), mapUv(rect, texels, r.max)});
        return;
    }
    // A fan from the middle: the start of the sweep, every corner passed, and its end.
    Vec2 mid = rect.center(), half = rect.size() * 0.5f;
    auto at = [&](Vec2 unit) {
        Vec2 p = mid + unit * half;
        out.pos.push_back(p);
        out.uv.push_back(mapUv(rect, texels, p));
    };
    at(Vec2(0.f));
    float start = originAngle(origin), sweep = 360.f * f, dir = clockwise ? 1.f : -1.f;
    at(squareEdge(start));
    // Corners sit at 45, 135, 225 and 315 degrees.
    float first = clockwise ? std::floor((start - 45.f) / 90.f + 1.f) * 90.f + 45.f
                            : std::ceil((start - 45.f) / 90.f - 1.f) * 90.f + 45.f;
    // From the top, clockwise, at half fill: start 0, sweep 180, first 45, so corners 45 and 135
    // are added before the end at 180. The small margin keeps a sweep that ends on a corner from
    // adding that point twice.
    for (float c = first; (c - start) * dir < sweep - 1e-3f; c += 90.f * dir) at(squareEdge(c));
    at(squareEdge(start + sweep * dir));
    // Point 0 is the middle; each triangle joins it to two neighbouring edge points, so five
    // points make three triangles.
    for (uint16_t i = 1; i + 1 < uint16_t(out.pos.size()); ++i)
        out.indices.insert(out.indices.end(), {uint16_t(0), i, uint16_t(i + 1)});
}

} // namespace gallop::ui
