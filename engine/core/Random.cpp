#include "engine/core/Random.h"

#include <random>

namespace gallop {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 gen(0x6a11097ull);
    return gen;
}
} // namespace

void Random::seed(uint64_t s) {
    engine().seed(s);
}

int Random::range(int a, int b) {
    if (a == b) return a;
    // Drawn in 64 bits so that the full int span cannot overflow.
    int64_t lo = a, hi = b;
    if (lo < hi) return int(std::uniform_int_distribution<int64_t>(lo, hi - 1)(engine()));
    return int(std::uniform_int_distribution<int64_t>(hi + 1, lo)(engine()));
}

float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    float t = value();
    return a + (b - a) * t;
}

float Random::value() {
    // 24 bits: every float in [0, 1] on that grid, both ends reachable.
    return float(engine()() >> 40) / float((1u << 24) - 1);
}

} // namespace gallop
