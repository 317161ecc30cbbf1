// The voices the mix bus plays, in floating point, each from the output frame its start was
// placed at: a voice asked for a stride after another starts a stride of frames after it, and
// two placed at one frame start together, whichever device buffer each was first mixed in. A
// voice that arrives after its frame has gone out starts at once when it is only a little late,
// and plays on from where it would be by now when it is later than that, so a stall never lets
// late voices pile up into one moment.
//
// The main thread places voices while the audio thread is kept out (SDL's audio lock, or before
// it runs); gains, holds and the end of a voice pass through atomics. Pure arithmetic.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace gallop {

class VoiceMixer {
public:
    static constexpr int kVoices = 32;
    // A start at whatever frame the voice is first mixed in.
    static constexpr int64_t kAtOnce = std::numeric_limits<int64_t>::min();
    // Later than this, a placed voice is trimmed by its lateness instead of started whole.
    static constexpr double kLateGraceSeconds = 0.05;

    explicit VoiceMixer(int framesPerSecond);

    struct Start {
        int64_t at = kAtOnce; // output frame of the first sample
        bool trimLate = false;
    };
    // Main thread, the audio thread kept out. SAMPLES: interleaved stereo, kept alive by the
    // caller while the voice plays.
    void place(int voice, const int16_t* samples, size_t frames, bool loop, float left, float right,
               Start start);
    // Any thread. Gains are ramped over the next buffer.
    void setGains(int voice, float left, float right);
    // Held before its start: when heard again it starts at once, from its first sample.
    void hold(int voice);
    // A voice that is not looping has played to its end.
    bool finished(int voice) const;

    // Audio thread: the voice's channel plays in the buffer about to be mixed (a held or halted
    // one does not).
    void heard(int voice);
    // Adds every voice heard this buffer into OUT (FRAMES interleaved pairs) and moves on.
    void mix(float* out, size_t frames);
    uint64_t position() const { return position_; }

    // Figures since the last reset: voices that started late and whole, and trimmed ones.
    uint64_t lateStarts() const { return late_.load(std::memory_order_relaxed); }
    uint64_t trimmedStarts() const { return trimmed_.load(std::memory_order_relaxed); }
    // No audio thread running.
    void reset();

private:
    struct Voice {
        // The main thread's, handed over by the lock.
        const int16_t* samples = nullptr;
        size_t frames = 0;
        bool loop = false;
        Start start;
        uint64_t serial = 0;
        // Either thread.
        std::atomic<float> left{0.f}, right{0.f};
        std::atomic<bool> atOnce{false};
        std::atomic<uint64_t> ended{0}; // the serial that played to its end
        // The audio thread's.
        uint64_t seen = 0;
        bool heard = false;
        bool done = false;
        size_t head = 0;
        int64_t wait = 0; // frames of silence before the first sample
        float appliedLeft = 0.f, appliedRight = 0.f;
    };
    void begin(Voice& v);

    int rate_;
    uint64_t serial_ = 0;
    uint64_t position_ = 0;
    std::array<Voice, kVoices> voices_;
    std::atomic<uint64_t> late_{0}, trimmed_{0};
};

} // namespace gallop
