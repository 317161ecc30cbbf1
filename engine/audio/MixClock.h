// Where on the output's timeline a moment of the game's clock falls. Once a frame the main thread
// tells it the frame's time and how far the output has got; it keeps a line through those: its
// slope the output's own pace (frames per second, measured against the wall clock over the last
// couple of seconds, so a slow or hurried device is followed), its phase pulled gently towards
// each reading. A sound due at a moment of game time then starts at one output frame whichever
// moment of a device buffer the frame ran in, and sounds due a stride apart come out a stride
// apart. The output lags the game by a fixed latency.
//
// When the game's clock parts from the wall clock (a burst of frames as fast as the CPU goes, a
// long stall) the line is set again from where the output is, and the pace is left as it was,
// so one such jump does not bend the rhythm after it. Pure arithmetic, main thread.
#pragma once

#include <array>
#include <cstdint>

namespace gallop {

class MixClock {
public:
    // From a sound's due moment to its first frame leaving the mixer: a frame's worth for a
    // sound due early in the frame, the frame's own running time, and the wobble of the device.
    static constexpr double kLatencySeconds = 0.06;

    explicit MixClock(double framesPerSecond);

    // GAME: the frame's moment on the game's real clock; WALL: the wall clock now; FRAMES: how
    // many output frames the device has taken by now (may be fractional). Twice in one frame
    // counts once.
    void observe(double game, double wall, double frames);
    bool running() const { return running_; }
    // How far the output has got by now: MIXED frames handed over, the last LASTBUFFER of them
    // SECONDSSINCEBUFFER ago, and taken since at the nominal rate (at most that buffer), so the
    // count moves smoothly between one device buffer and the next.
    static double position(uint64_t mixed, uint32_t lastBuffer, double secondsSinceBuffer,
                           double framesPerSecond);

    // The output frame a sound due at GAME starts at (the latency included).
    double frameAt(double game) const;
    // Output frames per second, as measured.
    double rate() const { return rate_; }
    uint32_t resyncs() const { return resyncs_; }
    void reset();

private:
    struct Seen {
        double game = 0, wall = 0;
    };
    struct Paced {
        double wall = 0, frames = 0;
    };
    bool inStep(double game, double wall) const;
    void measurePace(double wall, double frames);

    double nominal_;
    double rate_;
    bool running_ = false;
    double at_ = 0;    // game time of the last observation
    double phase_ = 0; // output frames at at_
    uint32_t resyncs_ = 0;
    std::array<Seen, 8> seen_{};
    uint32_t seenCount_ = 0;
    std::array<Paced, 64> paced_{}; // a reading every 40 ms or more, the last couple of seconds
    uint32_t pacedCount_ = 0;
};

} // namespace gallop
