// Procedural textures painted on the CPU, so nothing is shipped as art: grass, sand, wood, painted
// poles, horse hide and hair. Safe on a worker thread (a scene's prepare step). Sizes are the
// quality-2 size and shrink with the quality level (see Graphics::textureSize).
#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace gallop {

class Textures {
public:
    // A 1 × 1 texture of one colour.
    static TexturePtr solid(const Vec4& colour);
    static TexturePtr grass(int size = 256, uint32_t seed = 1);
    static TexturePtr sand(int size = 256, uint32_t seed = 2);
    // Planks or a trunk: grain running along v.
    static TexturePtr wood(const Vec4& colour, int size = 128, uint32_t seed = 3);
    // Bands across v (a pole's length, see Shapes::cylinder), alternating two paints.
    static TexturePtr bands(const Vec4& a, const Vec4& b, int count, int size = 128);
    // A coat: the base colour with soft dapples and fine hair noise.
    static TexturePtr hide(const Vec4& base, int size = 128, uint32_t seed = 4);
    // Mane and tail: streaks along v, lighter and darker than the base.
    static TexturePtr hair(const Vec4& base, int size = 64, uint32_t seed = 5);
    // Leaves in clumps, for tree crowns and hedges.
    static TexturePtr foliage(const Vec4& base, int size = 128, uint32_t seed = 6);
};

} // namespace gallop
