// Tileable value noise for the texture painters: the pattern repeats every `period` lattice
// cells, so textures painted with it wrap without a seam.
#pragma once

#include <cstdint>

namespace gallop {

class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}
    // 0..1 at (x, y) in lattice units, repeating every `period` units.
    float value(float x, float y, int period) const;
    // Octaves of value(), each twice as fine and half as strong; 0..1.
    float fractal(float x, float y, int period, int octaves) const;
    // A hash of a lattice point, 0..1.
    float hash(int x, int y) const;

private:
    uint32_t seed_;
};

} // namespace gallop
