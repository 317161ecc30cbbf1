/*
 * Computes the numbers that the header's per-sample functions run on: filter coefficients,
 * envelope steps and pan gains, along with whole-buffer passes and closed-form envelopes. Filter
 * setters leave the running history alone, so a cutoff can move in the middle of a sound. Times
 * are in seconds and become frames through kRate.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace gallop {

void Synth::Biquad::bandPass(float hz, float q) {
    // The clamp, 10 to 19845 Hz at this rate, keeps w inside 0..pi, so alpha is positive for a
    // positive q. q must not be 0.
    float w = kTwoPi * std::clamp(hz, 10.f, 0.45f * float(kRate)) / float(kRate);
    float alpha = std::sin(w) / (2.f * q);
    float a0 = 1.f + alpha;
    b0_ = alpha / a0;
    b1_ = 0.f;
    b2_ = -alpha / a0;
    a1_ = -2.f * std::cos(w) / a0;
    a2_ = (1.f - alpha) / a0;
}

void Synth::Biquad::lowPass(float hz, float q) {
    float w = kTwoPi * std::clamp(hz, 10.f, 0.45f * float(kRate)) / float(kRate);
    float alpha = std::sin(w) / (2.f * q);
    float c = std::cos(w);
    float a0 = 1.f + alpha;
    b0_ = (1.f - c) * 0.5f / a0;
    b1_ = (1.f - c) / a0;
    b2_ = b0_;
    a1_ = -2.f * c / a0;
    a2_ = (1.f - alpha) / a0;
}

void Synth::OnePole::setCutoff(float hz) {
    a_ = 1.f - std::exp(-kTwoPi * hz / float(kRate));
}

Synth::Phasor::Phasor(float phase) : re_(std::cos(phase)), im_(std::sin(phase)) {}

// The header's short series for sine and cosine is only used up to 0.5 radians; larger steps pay
// for the real functions.
void Synth::Phasor::stepWide(float x) {
    turn(std::cos(x), std::sin(x));
}

// An attack of 0.5 s gives 22050 frames. The max keeps a zero attack from dividing by zero; next()
// then starts at full level. tau must be above 0.
Synth::Strike::Strike(float attack, float tau)
    : attack_(long(attack * float(kRate))), rise_(1.f / std::max(1.f, attack * float(kRate))),
      fall_(std::exp(-1.f / (tau * float(kRate)))) {}

Synth::Pan::Pan(float pan) {
    // Maps -1..1 to 0..pi/2. The root of two makes the centre exactly unity: 0.7071 * 1.4142 = 1
    // on both sides, while hard left gives 1.414 and 0.
    float a = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
    left = std::cos(a) * 1.41421356f;
    right = std::sin(a) * 1.41421356f;
}

float Synth::Buffer::peak() const {
    float p = 0.f;
    for (float v : left) p = std::max(p, std::abs(v));
    for (float v : right) p = std::max(p, std::abs(v));
    return p;
}

void Synth::Buffer::scale(float g) {
    for (float& v : left) v *= g;
    for (float& v : right) v *= g;
}

void Synth::Buffer::removeOffset() {
    for (auto* channel : {&left, &right}) {
        if (channel->empty()) continue;
        // Summed in double, as a float total would lose small samples over a long buffer.
        double sum = 0;
        for (float v : *channel) sum += v;
        float mean = float(sum / double(channel->size()));
        for (float& v : *channel) v -= mean;
    }
}

void Synth::Buffer::normalize(float targetPeak) {
    float p = peak();
    // A silent buffer stays as it is instead of being divided by zero.
    if (p > 0.f) scale(targetPeak / p);
}

float Synth::pluck(float t, float attack, float tau) {
    if (t < 0.f) return 0.f;
    // With a zero attack this test fails for every t that gets here, so the division is never
    // reached.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float Synth::ahr(float t, float attack, float hold, float release) {
    if (t < 0.f) return 0.f;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1.f;
    t -= hold;
    return t < release ? 1.f - t / release : 0.f;
}

float Synth::midiHz(float note) {
    // Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880. Fractions detune.
    return 440.f * std::exp2((note - 69.f) / 12.f);
}

} // namespace gallop
