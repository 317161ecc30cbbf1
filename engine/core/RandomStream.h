// A seeded stream of random draws with a fixed algorithm: the same seed gives the same draws with
// any compiler, standard library or machine. The game's one shared stream (Random) is one of these;
// work on another thread, or scenery laid out from a seed of its own, draws from a stream of its
// own, so that it never takes draws from the stream the simulation replays.
#pragma once

#include <cstdint>
#include <random>

namespace gallop {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0x6a11097ull) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // From a (included) towards b (excluded), whichever is larger; a when they are equal.
    int range(int a, int b);
    // Between a and b, both included.
    float range(float a, float b);
    float value(); // [0, 1]
    // One of N values, 0 to N - 1 (N > 0), without the bias of a plain remainder.
    uint64_t below(uint64_t n);

private:
    // The engine itself is fixed by the language standard; the distributions are not, so the
    // draws are made here.
    std::mt19937_64 gen_;
};

} // namespace gallop
