// How a surface looks: a base colour (sRGB), an optional texture tiled by uvScale, a little
// specular shine, and a few switches. Shared between renderers; change it and every user follows.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace gallop {

struct Material {
    Vec4 colour{1.f};
    TexturePtr texture;
    Vec2 uvScale{1.f};
    float specular = 0.05f; // 0 matte .. 1 glossy
    float shininess = 24.f;
    float emission = 0.f; // 0 lit by the sun, 1 shows its own colour (boards, flags in shade)
    bool doubleSided = false;

    static std::shared_ptr<Material> make(const Vec4& colour, TexturePtr texture = {});
};

using MaterialPtr = std::shared_ptr<Material>;

// Colour from 0xRRGGBB, as artists write it.
Vec4 hexColour(uint32_t rgb, float alpha = 1.f);

} // namespace gallop
