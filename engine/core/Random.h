// The one seedable random stream of the game, so that a test or a replay can pin every draw. Main
// thread only: whatever runs elsewhere draws from a RandomStream of its own.
#pragma once

#include <cstdint>

namespace gallop {

class Random {
public:
    static void seed(uint64_t s);
    // From a (included) towards b (excluded), whichever is larger; a when they are equal.
    static int range(int a, int b);
    // Between a and b, both included.
    static float range(float a, float b);
    static float value(); // [0, 1]
};

} // namespace gallop
