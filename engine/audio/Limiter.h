// A look-ahead peak limiter for an interleaved stereo float stream: whatever comes in, nothing
// leaves above the ceiling, and a stream that stays under it passes unchanged (only late by the
// look-ahead). The gain goes down smoothly over the look-ahead before a peak, never after it, and
// recovers over the release time. Pure arithmetic: runs on the audio thread, or in a test.
#pragma once

#include <cstddef>
#include <vector>

namespace gallop {

class Limiter {
public:
    static constexpr float kCeiling = 0.89f; // about -1 dB below full scale

    explicit Limiter(float ceiling = kCeiling, int lookahead = 64, float releaseSeconds = 0.08f,
                     int rate = 44100);

    // In place, `frames` interleaved left/right pairs.
    void process(float* samples, size_t frames);
    int latency() const { return lookahead_; }
    float gain() const { return gain_; }
    float ceiling() const { return ceiling_; }

private:
    float ceiling_;
    int lookahead_;
    float release_;
    float gain_ = 1.f;
    // Rings, each advanced once a frame: the delayed samples, the gain each frame needs, the
    // lowest need over the last look-ahead, and their running sum (the smoothed gain).
    std::vector<float> delay_;
    std::vector<float> need_;
    std::vector<float> lowest_;
    double lowestSum_ = 0;
    size_t at_ = 0;
};

} // namespace gallop
