#include "engine/render/Textures.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/render/Noise.h"

namespace gallop {
namespace {

int pow2(int size) {
    int p = 16;
    while (p < size && p < 4096) p *= 2;
    return p;
}

Vec4 mix(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

// Paints every texel from its (u, v), in bands of rows on a few threads: start-up waits for these.
template <class F> TexturePtr paint(int size, F&& colourAt) {
    const int n = pow2(size);
    auto t = std::make_shared<Texture>(n, n);
    const int bands = n >= 128 ? int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) : 1;
    auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < n; ++x) t->set(x, y, colourAt(float(x) / float(n), float(y) / float(n)));
    };
    std::vector<std::thread> workers;
    for (int b = 1; b < bands; ++b) workers.emplace_back(rows, n * b / bands, n * (b + 1) / bands);
    rows(0, n / bands);
    for (auto& w : workers) w.join();
    t->buildMipmaps();
    return t;
}

} // namespace

TexturePtr Textures::solid(const Vec4& colour) {
    auto t = std::make_shared<Texture>(1, 1);
    t->set(0, 0, colour);
    return t;
}

TexturePtr Textures::grass(int size, uint32_t seed) {
    const Noise patches(seed), blades(seed + 101);
    const Vec4 dark(0.62f, 0.72f, 0.52f, 1.f), light(1.f, 1.f, 0.86f, 1.f), dry(1.02f, 0.95f, 0.70f, 1.f);
    return paint(size, [&](float u, float v) {
        // Broad patches of lush and dry grass, then fine blade noise on top; the texture is a tint
        // around white so the material's colour sets the hue.
        const float p = patches.fractal(u * 4.f, v * 4.f, 4, 3);
        const float b = blades.fractal(u * 64.f, v * 64.f, 64, 2);
        Vec4 c = mix(dark, light, p * 1.3f - 0.1f);
        c = mix(c, dry, std::max(p - 0.62f, 0.f) * 2.f);
        c *= 0.82f + 0.3f * b;
        c.a = 1.f;
        return c;
    });
}

TexturePtr Textures::sand(int size, uint32_t seed) {
    const Noise grains(seed), ripples(seed + 7), hooves(seed + 13);
    return paint(size, [&](float u, float v) {
        const float g = grains.hash(int(u * 4096.f), int(v * 4096.f));
        const float r = ripples.fractal(u * 6.f, v * 6.f, 6, 3);
        const float h = hooves.fractal(u * 24.f, v * 24.f, 24, 2);
        // Raked, hoof-churned sand: soft ripples, darker churned spots, bright grains.
        float shade = 0.86f + 0.16f * r - 0.12f * std::max(h - 0.58f, 0.f) * 3.f + 0.07f * (g - 0.5f);
        return Vec4(shade, shade * 0.985f, shade * 0.96f, 1.f);
    });
}

TexturePtr Textures::wood(const Vec4& colour, int size, uint32_t seed) {
    const Noise grain(seed), knots(seed + 3);
    return paint(size, [&](float u, float v) {
        // Grain: stretched noise along v, warped a little so the lines wander.
        const float warp = knots.fractal(u * 4.f, v * 2.f, 4, 2);
        const float g = grain.fractal(u * 24.f + warp * 3.f, v * 2.f, 24, 3);
        const float lines = 0.5f + 0.5f * std::sin((u * 40.f + warp * 6.f) * kPi);
        const float shade = 0.72f + 0.22f * g + 0.1f * lines;
        Vec4 c = colour * shade;
        c.a = 1.f;
        return c;
    });
}

TexturePtr Textures::bands(const Vec4& a, const Vec4& b, int count, int size) {
    count = std::max(count, 1);
    const int n = pow2(size);
    auto t = std::make_shared<Texture>(4, n);
    for (int y = 0; y < n; ++y) {
        // A soft edge of a texel or two keeps the bands from shimmering at a distance.
        const float f = float(y) / float(n) * float(count);
        const float edge = std::abs(std::fmod(f, 1.f) - 0.5f) * 2.f; // 1 at a border, 0 mid-band
        const bool first = int(f) % 2 == 0;
        Vec4 c = first ? a : b;
        if (edge > 0.96f) c = mix(a, b, 0.5f);
        for (int x = 0; x < 4; ++x) t->set(x, y, c);
    }
    t->buildMipmaps();
    return t;
}

TexturePtr Textures::hide(const Vec4& base, int size, uint32_t seed) {
    const Noise dapple(seed), hair(seed + 5);
    return paint(size, [&](float u, float v) {
        const float d = dapple.fractal(u * 6.f, v * 6.f, 6, 3);
        // Hair runs along the body (u); stretch the fine noise that way.
        const float h = hair.fractal(u * 8.f, v * 96.f, 8, 2);
        Vec4 c = base * (0.9f + 0.14f * d + 0.08f * (h - 0.5f));
        c.a = 1.f;
        return c;
    });
}

TexturePtr Textures::hair(const Vec4& base, int size, uint32_t seed) {
    const Noise streaks(seed);
    return paint(size, [&](float u, float v) {
        const float s = streaks.fractal(u * 32.f, v * 2.f, 32, 3);
        Vec4 c = base * (0.7f + 0.55f * s);
        c.a = 1.f;
        return c;
    });
}

TexturePtr Textures::foliage(const Vec4& base, int size, uint32_t seed) {
    const Noise clumps(seed), leaves(seed + 9);
    return paint(size, [&](float u, float v) {
        const float c0 = clumps.fractal(u * 5.f, v * 5.f, 5, 3);
        const float l = leaves.value(u * 48.f, v * 48.f, 48);
        Vec4 c = base * (0.68f + 0.45f * c0 + 0.18f * (l - 0.5f));
        c.a = 1.f;
        return c;
    });
}

} // namespace gallop
