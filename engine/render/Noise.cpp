/*
 * Blends hashed values at the four corners of a lattice cell, and sums finer layers of that for
 * fractal noise. The same seed and point give the same result.
 */
#include "engine/render/Noise.h"

#include <cmath>

namespace gallop {

float Noise::hash(int x, int y) const {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed_ * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return float(h & 0xffffffu) / float(0xffffff);
}

float Noise::value(float x, float y, int period) const {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    // Eases the blend so its slope is zero at lattice lines, which hides the cell edges.
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    // Wrap once per axis; the next lattice line is one step on, or back at 0.
    int x0 = ix, y0 = iy, x1 = ix + 1, y1 = iy + 1;
    if (period > 0) {
        // The second modulo handles negatives: with period 4, -1 becomes 3, whose neighbour is 0.
        x0 = ((ix % period) + period) % period;
        y0 = ((iy % period) + period) % period;
        x1 = x0 + 1 == period ? 0 : x0 + 1;
        y1 = y0 + 1 == period ? 0 : y0 + 1;
    }
    const float a = hash(x0, y0), b = hash(x1, y0);
    const float c = hash(x0, y1), d = hash(x1, y1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Noise::fractal(float x, float y, int period, int octaves) const {
    float sum = 0.f, weight = 0.5f, total = 0.f;
    for (int o = 0; o < octaves; ++o) {
        sum += value(x, y, period) * weight;
        total += weight;
        x *= 2.f;
        y *= 2.f;
        // Doubles with the coordinates, so finer octaves still repeat over the same span.
        period *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; octaves must be at least 1.
    return sum / total;
}

} // namespace gallop
