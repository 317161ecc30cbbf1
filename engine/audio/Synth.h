// The few building blocks every synthesized sound is made of: a seeded noise source, filters,
// envelopes and a stereo buffer that can wrap around so a loop's tails fall into its start.
// Nothing here touches the audio device; it all runs on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gallop {

class Synth {
public:
    static constexpr int kRate = 44100;
    static constexpr float kTwoPi = 6.28318530718f;

    // A small deterministic generator, so a sound is the same on every run and never draws on
    // the game's own random sequence.
    class Noise {
    public:
        explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
        float white() { // -1..1; xorshift32, plenty for noise and cheap
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            return float(state_) * (2.f / 4294967295.f) - 1.f;
        }
        float range(float a, float b) { return a + (b - a) * (white() * 0.5f + 0.5f); }

    private:
        uint32_t state_;
    };

    // A biquad filter (band-pass or resonant low-pass) whose centre may move per sample.
    class Biquad {
    public:
        void bandPass(float hz, float q);
        void lowPass(float hz, float q);
        float process(float x) {
            float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
            x2_ = x1_;
            x1_ = x;
            y2_ = y1_;
            y1_ = y;
            return y;
        }

    private:
        float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
        float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
    };

    // One-pole smoothing: low-pass, and its complement as a high-pass.
    class OnePole {
    public:
        explicit OnePole(float hz = 1000.f) { setCutoff(hz); }
        void setCutoff(float hz);
        float low(float x) { return y_ += a_ * (x - y_); }
        float high(float x) { return x - low(x); }

    private:
        float a_ = 1.f, y_ = 0.f;
    };

    // A sine and cosine that turn by a step each sample: an oscillator without a sin() per sample.
    class Phasor {
    public:
        explicit Phasor(float phase = 0.f);
        void step(float x) {
            if (x > 0.5f || x < -0.5f) return stepWide(x);
            float x2 = x * x;
            float c = 1.f - x2 * (0.5f - x2 * (1.f / 24.f));
            float s = x * (1.f - x2 * (1.f / 6.f - x2 * (1.f / 120.f)));
            turn(c, s);
        }
        float sin() const { return im_; }
        float cos() const { return re_; }
        // Harmonics from the fundamental's sine and cosine.
        float sin2() const { return 2.f * im_ * re_; }
        float sin3() const { return im_ * (3.f - 4.f * im_ * im_); }

    private:
        void stepWide(float x);
        void turn(float c, float s) {
            float re = re_ * c - im_ * s;
            float im = re_ * s + im_ * c;
            // Keep it on the unit circle; rounding would otherwise let the amplitude creep.
            float k = 1.5f - 0.5f * (re * re + im * im);
            re_ = re * k;
            im_ = im * k;
        }
        float re_, im_;
    };

    // Attack then exponential decay, one sample at a time: pluck() without an exp() per sample.
    class Strike {
    public:
        Strike(float attack, float tau);
        float next() {
            float v;
            if (i_ < attack_) {
                v = float(i_) * rise_;
            } else {
                v = decay_;
                decay_ *= fall_;
            }
            ++i_;
            return v;
        }

    private:
        long attack_, i_ = 0;
        float rise_, fall_, decay_ = 1.f;
    };

    // Equal-power placement of a mono sample, -1 left .. 1 right.
    struct Pan {
        float left, right;
        Pan() : left(1.f), right(1.f) {}
        explicit Pan(float pan);
    };

    // A stereo buffer of float frames, mixed into at any offset.
    struct Buffer {
        std::vector<float> left, right;
        bool wrap = false; // writes past the end continue at the start (loops)

        explicit Buffer(size_t frames = 0, bool loops = false) : left(frames), right(frames), wrap(loops) {}
        size_t frames() const { return left.size(); }
        // Adds a mono sample at `frame`, in the centre or placed by `pan`.
        void add(long frame, float v, const Pan& pan = {}) {
            long n = long(left.size());
            if (frame < 0 || frame >= n) {
                if (!wrap || n == 0) return;
                frame %= n;
                if (frame < 0) frame += n;
            }
            left[size_t(frame)] += v * pan.left;
            right[size_t(frame)] += v * pan.right;
        }
        float peak() const;
        void scale(float g);
        void normalize(float targetPeak);
        // Takes out any steady offset (low-passed noise leaves some); harmless to a loop's seam.
        void removeOffset();
    };

    static size_t frames(float seconds) { return size_t(seconds * float(kRate) + 0.5f); }
    static float time(long frame) { return float(frame) / float(kRate); }
    // Attack then exponential decay: 0 before t = 0, rising over `attack`, decaying with `tau`.
    static float pluck(float t, float attack, float tau);
    // Linear attack, hold, linear release; 0 outside.
    static float ahr(float t, float attack, float hold, float release);
    static float midiHz(float note);
};

} // namespace gallop
