/*
 * Builds shared materials and converts packed colours.
 */
#include "engine/render/Material.h"

namespace gallop {

std::shared_ptr<Material> Material::make(const Vec4& colour, TexturePtr texture) {
    auto m = std::make_shared<Material>();
    m->colour = colour;
    m->texture = std::move(texture);
    return m;
}

Vec4 hexColour(uint32_t rgb, float alpha) {
    // 0xff8000 gives (1, 0.502, 0); the shift binds tighter than the mask.
    return Vec4(float(rgb >> 16 & 0xff) / 255.f, float(rgb >> 8 & 0xff) / 255.f, float(rgb & 0xff) / 255.f,
                alpha);
}

} // namespace gallop
