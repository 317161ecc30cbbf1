#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace gallop {

Limiter::Limiter(float ceiling, int lookahead, float releaseSeconds, int rate)
    : ceiling_(ceiling), lookahead_(std::max(1, lookahead)),
      release_(1.f - std::exp(-1.f / (std::max(1e-3f, releaseSeconds) * float(rate)))),
      delay_(size_t(2 * lookahead_), 0.f), need_(size_t(lookahead_ + 1), 1.f),
      lowest_(size_t(lookahead_), 1.f), lowestSum_(double(lookahead_)) {}

void Limiter::process(float* s, size_t frames) {
    const size_t n = size_t(lookahead_);
    for (size_t f = 0; f < frames; ++f) {
        float& l = s[2 * f];
        float& r = s[2 * f + 1];
        const float peak = std::max(std::abs(l), std::abs(r));
        const float need = peak > ceiling_ ? ceiling_ / peak : 1.f;
        // The lowest need over the look-ahead ending here, then its mean over the look-ahead: the
        // mean for the frame leaving the delay line now takes in only windows that contain that
        // frame, so it is never above what that frame needs.
        need_[at_ % need_.size()] = need;
        float lowest = 1.f;
        for (float v : need_) lowest = std::min(lowest, v);
        float& slot = lowest_[at_ % n];
        lowestSum_ += double(lowest) - double(slot);
        slot = lowest;
        const float smooth = std::min(1.f, float(lowestSum_ / double(n)));
        gain_ = smooth < gain_ ? smooth : gain_ + (smooth - gain_) * release_;

        float* d = &delay_[2 * (at_ % n)];
        const float outL = d[0] * gain_, outR = d[1] * gain_;
        d[0] = l;
        d[1] = r;
        // Rounding in the running sum must not let a sample through a hair above the ceiling.
        l = std::clamp(outL, -ceiling_, ceiling_);
        r = std::clamp(outR, -ceiling_, ceiling_);
        ++at_;
    }
}

} // namespace gallop
