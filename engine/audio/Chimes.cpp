/*
 * Synthesizes four short effects, each in a buffer of its own that is normalized last and returned
 * as a named Sound. coin() layers two calls of bell(); the others run one loop over the frames,
 * shaping noise or a tone with an envelope. Gains inside a sound therefore only balance its parts.
 */
#include "engine/audio/Chimes.h"

#include <cmath>

namespace gallop {

// Mixes one note into `out` from `start` seconds on, lasting six times `tau`; it adds to what is
// there, so notes may overlap.
void Chimes::bell(Synth::Buffer& out, float start, float hz, float gain, float tau) {
    // A struck bar: the fundamental, an octave, and a quickly dying inharmonic partial for the
    // metallic "tink" at the start.
    const long n = long(Synth::frames(tau * 6.f));
    const long at = long(Synth::frames(start));
    const float step = Synth::kTwoPi * hz / float(Synth::kRate);
    Synth::Phasor base, odd;
    Synth::Strike a(0.002f, tau), b(0.002f, tau * 0.6f), c(0.001f, tau * 0.15f);
    for (long i = 0; i < n; ++i) {
        float v = base.sin() * a.next() + 0.25f * base.sin2() * b.next() + 0.18f * odd.sin() * c.next();
        out.add(at + i, gain * v);
        base.step(step);
        odd.step(2.76f * step);
    }
}

// The first note runs for 6 * 0.06 = 0.36 s, so it still sounds when the second enters at 0.075 s.
Sound Chimes::coin() {
    Synth::Buffer b(Synth::frames(kCoinSeconds));
    bell(b, 0.f, 987.77f, 0.7f, 0.06f);   // B5, cut short by the next note
    bell(b, 0.075f, 1318.5f, 1.f, 0.16f); // E6 rings on
    b.normalize(0.7f);
    return Sound("coin", b);
}

Sound Chimes::click() {
    Synth::Buffer b(Synth::frames(kClickSeconds));
    Synth::Noise noise(3);
    Synth::OnePole hp(3000.f);
    Synth::Phasor tone;
    for (long i = 0; i < long(b.frames()); ++i) {
        float t = Synth::time(i);
        float tick = tone.sin() * Synth::pluck(t, 0.0004f, 0.005f);
        float snap = hp.high(noise.white()) * Synth::pluck(t, 0.0002f, 0.0018f);
        b.add(i, 0.7f * tick + 0.5f * snap);
        tone.step(Synth::kTwoPi * 1900.f / float(Synth::kRate));
    }
    b.normalize(0.5f);
    return Sound("click", b);
}

Sound Chimes::whoosh() {
    const float len = kWhooshSeconds;
    Synth::Buffer b(Synth::frames(len));
    Synth::Noise noise(11);
    Synth::Biquad band;
    Synth::Pan pan;
    float env = 0.f;
    for (long i = 0; i < long(b.frames()); ++i) {
        // Filter and pan move once every 32 frames, and frame 0 counts, so both are set before
        // their first use. Halfway through, `env` is 1, the band sits at 1850 Hz and the pan is 0.
        if (i % 32 == 0) {
            // The air's pitch rises as the horse lifts and falls as it comes down.
            float u = Synth::time(i) / len;
            float s = std::sin(3.14159f * u);
            env = s * s;
            band.bandPass(350.f + 1500.f * env, 1.6f);
            pan = Synth::Pan(-0.6f + 1.2f * u);
        }
        b.add(i, env * band.process(noise.white()), pan);
    }
    b.normalize(0.6f);
    return Sound("whoosh", b);
}

Sound Chimes::breath() {
    const float len = kBreathSeconds;
    Synth::Buffer b(Synth::frames(len));
    Synth::Noise noise(19);
    Synth::Biquad nose, chest;
    nose.bandPass(700.f, 1.2f);
    chest.lowPass(260.f, 0.8f);
    Synth::Phasor lips;
    for (long i = 0; i < long(b.frames()); ++i) {
        float t = Synth::time(i);
        float env = Synth::ahr(t, 0.08f, 0.25f, 0.5f);
        // The nostrils flutter as the air rushes out.
        float flutter = 0.6f + 0.4f * lips.sin();
        // 27 flutters a second, each swinging the nose between 0.2 and 1.
        lips.step(Synth::kTwoPi * 27.f / float(Synth::kRate));
        // One noise sample feeds both filters, so nose and chest share a single breath.
        float w = noise.white();
        b.add(i, env * (flutter * nose.process(w) + 0.8f * chest.process(w)));
    }
    b.normalize(0.6f);
    return Sound("horse_breath", b);
}

} // namespace gallop
