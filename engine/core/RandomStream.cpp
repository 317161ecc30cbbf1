#include "engine/core/RandomStream.h"

#include <utility>

namespace gallop {

uint64_t RandomStream::below(uint64_t n) {
    if (n == 0) return 0;
    const uint64_t reject = (0 - n) % n; // the lowest 2^64 mod n draws would favour small values
    uint64_t x;
    do x = gen_();
    while (x < reject);
    return x % n;
}

int RandomStream::range(int a, int b) {
    if (a == b) return a;
    // Drawn in 64 bits so that the full int span cannot overflow.
    const int64_t lo = a, hi = b;
    if (lo < hi) return int(lo + int64_t(below(uint64_t(hi - lo))));
    return int(hi + 1 + int64_t(below(uint64_t(lo - hi))));
}

float RandomStream::range(float a, float b) {
    if (a > b) std::swap(a, b);
    return a + (b - a) * value();
}

float RandomStream::value() {
    // 24 bits: every float in [0, 1] on that grid, both ends reachable.
    return float(gen_() >> 40) / float((1u << 24) - 1);
}

} // namespace gallop
