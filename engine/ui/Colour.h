// Colours as the UI keeps them (linear 0..1 RGBA, straight alpha) and as vertices carry them.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace gallop::ui {

// 0xRRGGBB with full opacity, or 0xRRGGBBAA through rgba(): the way colours are written down.
inline Vec4 rgb(uint32_t hex) {
    return {float((hex >> 16) & 255) / 255.f, float((hex >> 8) & 255) / 255.f, float(hex & 255) / 255.f, 1.f};
}
inline Vec4 rgba(uint32_t hex) {
    return {float((hex >> 24) & 255) / 255.f, float((hex >> 16) & 255) / 255.f,
            float((hex >> 8) & 255) / 255.f, float(hex & 255) / 255.f};
}

// The vertex form, 0xAABBGGRR.
inline uint32_t packColour(const Vec4& c) {
    auto ch = [](float v) { return uint32_t(glm::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return ch(c.r) | (ch(c.g) << 8) | (ch(c.b) << 16) | (ch(c.a) << 24);
}

} // namespace gallop::ui
