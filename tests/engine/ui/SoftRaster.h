// Draws a DrawList on the CPU, the way the renderer would (textured, tinted, alpha-blended,
// clipped triangles), so that tests can look at what the UI draws without a GPU.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Images.h"

namespace gallop::test {

struct SoftImage {
    int width = 0, height = 0;
    std::vector<Vec4> px;
    Vec4& at(int x, int y) { return px[size_t(y) * size_t(width) + size_t(x)]; }
    Vec4 at(int x, int y) const { return px[size_t(y) * size_t(width) + size_t(x)]; }
    // The mean colour over a box of pixels.
    Vec4 mean(int x0, int y0, int x1, int y1) const {
        Vec4 sum(0.f);
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x, ++n) sum += at(x, y);
        return n ? sum / float(n) : sum;
    }
};

inline Vec4 unpack(uint32_t c) {
    return Vec4(float(c & 255), float((c >> 8) & 255), float((c >> 16) & 255), float(c >> 24)) / 255.f;
}

inline Vec4 sample(const ui::ImageData* img, Vec2 uv) {
    if (!img) return Vec4(1.f);
    float fx = uv.x * float(img->width) - 0.5f, fy = uv.y * float(img->height) - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, img->width - 1);
        y = std::clamp(y, 0, img->height - 1);
        const uint8_t* p = &img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4];
        return Vec4(p[0], p[1], p[2], p[3]) / 255.f;
    };
    return glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), tx),
                    glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
}

// The top-left rule: of two triangles sharing an edge, the one to whose top or left it lies
// draws the pixels exactly on it.
inline bool owns(const ui::Vertex& from, const ui::Vertex& to, float area) {
    Vec2 e = to.position - from.position;
    if (area < 0) e = -e;
    return (e.y == 0 && e.x > 0) || e.y < 0;
}

// Lays the list over `image` (which is the list's size).
inline void rasterise(const ui::DrawList& list, SoftImage& image) {
    for (const ui::DrawCommand& cmd : list.commands) {
        const ui::ImageData* tex = cmd.texture ? ui::Images::find(cmd.texture) : nullptr;
        int cx0 = std::max(0, int(cmd.clip.x)), cy0 = std::max(0, int(cmd.clip.y));
        int cx1 = int(std::min(float(image.width), cmd.clip.x + cmd.clip.width));
        int cy1 = int(std::min(float(image.height), cmd.clip.y + cmd.clip.height));
        for (uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
            const ui::Vertex& a = list.vertices[list.indices[i]];
            const ui::Vertex& b = list.vertices[list.indices[i + 1]];
            const ui::Vertex& c = list.vertices[list.indices[i + 2]];
            float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                         (c.position.x - a.position.x) * (b.position.y - a.position.y);
            if (std::abs(area) < 1e-8f) continue;
            int x0 = std::max(cx0, int(std::floor(std::min({a.position.x, b.position.x, c.position.x}))));
            int y0 = std::max(cy0, int(std::floor(std::min({a.position.y, b.position.y, c.position.y}))));
            int x1 = std::min(cx1, int(std::ceil(std::max({a.position.x, b.position.x, c.position.x}))));
            int y1 = std::min(cy1, int(std::ceil(std::max({a.position.y, b.position.y, c.position.y}))));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                    float w0 = ((b.position.x - p.x) * (c.position.y - p.y) -
                                (c.position.x - p.x) * (b.position.y - p.y)) /
                               area;
                    float w1 = ((c.position.x - p.x) * (a.position.y - p.y) -
                                (a.position.x - p.x) * (c.position.y - p.y)) /
                               area;
                    float w2 = 1.f - w0 - w1;
                    // A pixel on an edge shared by two triangles belongs to one of them only.
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    if ((w0 == 0 && !owns(b, c, area)) || (w1 == 0 && !owns(c, a, area)) ||
                        (w2 == 0 && !owns(a, b, area)))
                        continue;
                    Vec2 uv = a.uv * w0 + b.uv * w1 + c.uv * w2;
                    Vec4 col =
                        (unpack(a.rgba) * w0 + unpack(b.rgba) * w1 + unpack(c.rgba) * w2) * sample(tex, uv);
                    Vec4& d = image.at(x, y);
                    d = Vec4(Vec3(col) * col.a + Vec3(d) * (1.f - col.a), col.a + d.a * (1.f - col.a));
                }
        }
    }
}

} // namespace gallop::test
