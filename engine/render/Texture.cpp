#include "engine/render/Texture.h"

#include <algorithm>

namespace gallop {

Texture::Texture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      rgba_(size_t(width_) * size_t(height_) * 4, 255) {}

void Texture::set(int x, int y, const Vec4& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(std::clamp(c[i], 0.f, 1.f) * 255.f + 0.5f);
}

Vec4 Texture::get(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.f;
}

} // namespace gallop
