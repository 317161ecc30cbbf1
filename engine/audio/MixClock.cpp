#include "engine/audio/MixClock.h"

#include <algorithm>
#include <cmath>

namespace gallop {
namespace {

// The phase follows the output within about a second: slow enough that a late callback or a
// late frame moves a sound by a millisecond at most.
constexpr double kPhaseGain = 1.0;
// The pace is measured over about this much wall time, once there is at least the shorter span.
constexpr double kPaceSpan = 2.0, kPaceLeast = 0.5, kPaceEvery = 0.04;
// An output further than this from the line is no wobble: the line is set again.
constexpr double kResyncSeconds = 0.1;
// Over about five frames, the game's clock and the wall clock agree this well in ordinary play;
// a burst of frames faster than real time, or a long stall, does not.
constexpr uint32_t kStepBack = 5;

} // namespace

MixClock::MixClock(double framesPerSecond) : nominal_(framesPerSecond), rate_(framesPerSecond) {}

void MixClock::reset() {
    *this = MixClock(nominal_);
}

double MixClock::position(uint64_t mixed, uint32_t lastBuffer, double secondsSinceBuffer,
                          double framesPerSecond) {
    const double ahead = std::clamp(secondsSinceBuffer * framesPerSecond, 0.0, double(lastBuffer));
    return double(mixed) + ahead;
}

bool MixClock::inStep(double game, double wall) const {
    if (seenCount_ == 0) return false;
    const uint32_t back = std::min(seenCount_, kStepBack);
    const Seen& ref = seen_[(seenCount_ - back) % seen_.size()];
    const double dg = game - ref.game, dw = wall - ref.wall;
    return dg > 0.0 && std::abs(dg - dw) <= 0.3 * dg + 0.02;
}

void MixClock::measurePace(double wall, double frames) {
    if (pacedCount_ > 0) {
        const Paced& last = paced_[(pacedCount_ - 1) % paced_.size()];
        if (wall < last.wall || frames < last.frames) {
            pacedCount_ = 0; // another device, or the clock was reset
        } else if (wall - last.wall < kPaceEvery) {
            return;
        }
    }
    paced_[pacedCount_++ % paced_.size()] = {wall, frames};
    // A least-squares slope over the readings within the span: a callback early or late at
    // either end then hardly moves it.
    const uint32_t kept = std::min<uint32_t>(pacedCount_, uint32_t(paced_.size()));
    double n = 0, sw = 0, sf = 0, sww = 0, swf = 0, oldest = wall;
    for (uint32_t back = 1; back <= kept; ++back) {
        const Paced& p = paced_[(pacedCount_ - back) % paced_.size()];
        if (wall - p.wall > kPaceSpan) break;
        const double x = p.wall - wall, y = p.frames - frames;
        n += 1;
        sw += x;
        sf += y;
        sww += x * x;
        swf += x * y;
        oldest = p.wall;
    }
    const double spread = n * sww - sw * sw;
    if (wall - oldest < kPaceLeast || !(spread > 0)) return;
    rate_ = std::clamp((n * swf - sw * sf) / spread, 0.8 * nominal_, 1.25 * nominal_);
}

void MixClock::observe(double game, double wall, double frames) {
    if (running_ && game == at_) return;
    measurePace(wall, frames);
    const bool step = running_ && game > at_ && inStep(game, wall);
    seen_[seenCount_++ % seen_.size()] = {game, wall};
    if (step) {
        const double h = game - at_;
        const double predicted = phase_ + rate_ * h;
        const double e = frames - predicted;
        if (std::abs(e) <= kResyncSeconds * nominal_) {
            const double dt = std::min(h, 0.1);
            phase_ = predicted + std::min(1.0, kPhaseGain * dt) * e;
            at_ = game;
            return;
        }
    }
    if (running_) ++resyncs_;
    running_ = true;
    phase_ = frames;
    at_ = game;
}

double MixClock::frameAt(double game) const {
    return phase_ + rate_ * (game - at_) + kLatencySeconds * nominal_;
}

} // namespace gallop
