// The mixer's clock against simulated devices: a device that takes buffers at its own pace, its
// callbacks early or late, the game's frames late; beats due a stride apart must leave the mixer a
// stride of output frames apart, never after the output has passed them, and a bounded latency
// after they were due, whatever the callbacks do. A burst of frames faster than real time (a
// skip ahead) costs a jump, not the pace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/MixClock.h"

namespace gallop {
namespace {

constexpr double kNominal = 44100.0;
constexpr double kFrame = 0.02;
constexpr uint32_t kBuffer = 1024;

// The same pseudo-random wobble on every run.
struct Wobble {
    uint32_t state;
    double next() { // 0..1
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    }
};

// A device taking KBUFFER frames a buffer at RATE frames a second; each callback up to
// CALLBACKLATE late (or, when BUNCHING, every other one that late), never drifting.
struct Device {
    double rate;
    double callbackLate;
    bool bunching;
    std::vector<double> callbacks;
    Device(double r, double late, bool bunch, uint32_t seed, double seconds)
        : rate(r), callbackLate(late), bunching(bunch) {
        Wobble w{seed};
        const double period = kBuffer / rate;
        for (int k = 0; k * period < seconds; ++k)
            callbacks.push_back(k * period + (bunching ? (k % 2) * late : w.next() * late));
    }
    // Buffers asked for by wall time W.
    size_t asked(double w) const {
        size_t n = 0;
        while (n < callbacks.size() && callbacks[n] <= w) ++n;
        return n;
    }
    uint64_t mixed(double w) const { return uint64_t(asked(w)) * kBuffer; }
    // What the mix bus reads at W.
    double position(double w) const {
        const size_t n = asked(w);
        if (n == 0) return 0.0;
        return MixClock::position(uint64_t(n) * kBuffer, kBuffer, w - callbacks[n - 1], kNominal);
    }
};

struct Case {
    const char* what;
    double rate, callbackLate;
    bool bunching;
    double frameLate; // each frame starts up to this late, the next catching up
};

// One beat raised during a frame: its due moment and the frame the clock gave it.
struct Beat {
    double due;
    double frame;
};

// Rides the game at its frame step against DEVICE from game time 0, wall time 0.1 s, for SECONDS;
// a beat every GAP seconds of game time. Checks lateness and latency each frame from CHECKFROM.
std::vector<Beat> ride(MixClock& clock, const Device& device, double frameLate, uint32_t seed, double seconds,
                       double gap, double checkFrom, const char* what, double gameStart = 0.0,
                       double wallStart = 0.1) {
    Wobble w{seed};
    std::vector<Beat> beats;
    double nextBeat = gameStart + gap;
    const int frames = int(seconds / kFrame);
    for (int i = 1; i <= frames; ++i) {
        const double game = gameStart + i * kFrame;
        const double wall = wallStart + i * kFrame + w.next() * frameLate;
        clock.observe(game, wall, device.position(wall));
        for (; nextBeat <= game; nextBeat += gap) beats.push_back({nextBeat, clock.frameAt(nextBeat)});
        if (game - gameStart < checkFrom) continue;
        // A sound due at the very start of this frame, placed 5 ms into it, is not yet passed.
        const double soonest = clock.frameAt(game - kFrame);
        EXPECT_GE(soonest, double(device.mixed(wall + 0.005))) << what << " at " << game << " s";
        // And one due now starts no more than the latency, a buffer and a little after it.
        const double latest = clock.frameAt(game) - device.position(wall);
        EXPECT_LE(latest, (MixClock::kLatencySeconds + 0.03) * kNominal + kBuffer) << what << " at " << game;
    }
    return beats;
}

// The beats' gaps against the device's frames over the same game time, in milliseconds: the
// old way of starting a voice at the next callback was out by a buffer (23 ms) and more.
double worstGapError(const std::vector<Beat>& beats, double rate, double fromDue) {
    double worst = 0.0;
    for (size_t i = 1; i < beats.size(); ++i) {
        if (beats[i - 1].due < fromDue) continue;
        const double expected = (beats[i].due - beats[i - 1].due) * rate;
        worst = std::max(worst, std::abs(beats[i].frame - beats[i - 1].frame - expected) / kNominal * 1000.0);
    }
    return worst;
}

TEST(MixClockTest, BeatsKeepTheirSpacingWhateverTheCallbacksDo) {
    const Case cases[] = {
        {"a steady device", kNominal, 0.0, false, 0.0},
        {"a device a tenth slow, callbacks up to 8 ms late, frames up to 12 ms late", 0.9 * kNominal, 0.008,
         false, 0.012},
        {"a device 1% fast", 1.01 * kNominal, 0.002, false, 0.004},
        {"callbacks bunching, every other one 15 ms late", kNominal, 0.015, true, 0.003},
    };
    for (const Case& c : cases) {
        const Device device(c.rate, c.callbackLate, c.bunching, 7, 20.0);
        MixClock clock(kNominal);
        const std::vector<Beat> beats = ride(clock, device, c.frameLate, 11, 12.0, 0.34, 3.0, c.what);
        EXPECT_LT(worstGapError(beats, c.rate, 3.0), 2.0) << c.what;
        EXPECT_NEAR(clock.rate(), c.rate, 0.003 * kNominal) << c.what;
        EXPECT_EQ(clock.resyncs(), 0u) << c.what;
    }
}

TEST(MixClockTest, ABeatRaisedAFrameLaterLandsWhereItWouldHave) {
    const Device device(0.93 * kNominal, 0.01, false, 3, 6.0);
    MixClock clock(kNominal);
    ride(clock, device, 0.01, 5, 2.0, 1.0, 10.0, "settling");
    // Due early in this frame; a second hoof of the same beat only raised in the next frame.
    const double due = 2.0 - 0.007;
    const double first = clock.frameAt(due);
    clock.observe(2.02, 0.1 + 2.02, device.position(0.1 + 2.02));
    EXPECT_NEAR(clock.frameAt(due), first, 0.0005 * kNominal);
}

TEST(MixClockTest, ABurstOfFramesFasterThanRealTimeCostsAJumpNotThePace) {
    const Device device(0.9 * kNominal, 0.006, false, 9, 30.0);
    MixClock clock(kNominal);
    ride(clock, device, 0.008, 13, 4.0, 0.34, 2.0, "before the burst");
    const double paced = clock.rate();
    // Two and a half seconds of game time in 50 ms of wall time, silent.
    double game = 4.0, wall = 0.1 + 4.0;
    for (int i = 0; i < 125; ++i) {
        game += kFrame;
        wall += 0.0004;
        clock.observe(game, wall, device.position(wall));
    }
    EXPECT_NEAR(clock.rate(), paced, 0.002 * kNominal) << "the device's pace is not the game's";
    const uint32_t jumps = clock.resyncs();
    EXPECT_GE(jumps, 1u);
    // Real time again: within a few frames no sound is late, and the rhythm holds after.
    const std::vector<Beat> beats =
        ride(clock, device, 0.008, 17, 4.0, 0.34, 0.2, "after the burst", game, wall);
    EXPECT_LT(worstGapError(beats, 0.9 * kNominal, game + 0.2), 3.0);
    EXPECT_LT(worstGapError(beats, 0.9 * kNominal, game + 1.0), 2.0);
    EXPECT_LE(clock.resyncs(), jumps + 6);
}

TEST(MixClockTest, AGameClockStartedAgainIsFollowedAtOnce) {
    const Device device(kNominal, 0.004, false, 21, 10.0);
    MixClock clock(kNominal);
    ride(clock, device, 0.004, 23, 3.0, 0.5, 1.0, "first");
    // The game's clock back to zero (a fresh start), the wall and the device going on.
    const double wall = 0.1 + 3.0 + kFrame;
    clock.observe(kFrame, wall, device.position(wall));
    EXPECT_NEAR(clock.frameAt(kFrame) - device.position(wall), MixClock::kLatencySeconds * kNominal, 1.0);
}

} // namespace
} // namespace gallop
