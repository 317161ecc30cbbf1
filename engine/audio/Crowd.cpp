/*
 * Builds crowd sounds by mixing many simple performers into one buffer. claps() and applause()
 * draw clappers at random, and clapAlong() turns each into a run of clap() bursts. groan() and
 * ohNo() draw voices and pass speak() a contour that steers pitch, loudness and vowel over time.
 * The buffer is normalized after the last performer, so gains only matter relative to each other.
 */
#include "engine/audio/Crowd.h"

#include <algorithm>
#include <cmath>

namespace gallop {
namespace {

// Correction that rounds off a sawtooth's jump, nonzero only within one step `dt` of the wrap. It
// nears 1 just before the wrap and is -1 at phase 0, so the corrected wave passes through 0 there
// instead of leaping from 1 to -1, which would alias.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Eases from `a` to `b` with level ends; `u` is clamped, so callers may run past 1 and hold `b`.
float smooth(float a, float b, float u) {
    u = std::clamp(u, 0.f, 1.f);
    return a + (b - a) * u * u * (3.f - 2.f * u);
}

} // namespace

void Crowd::clap(Synth::Buffer& out, long at, const Clapper& c, Synth::Noise& noise) {
    // Cupped hands ring low, flat hands crack high.
    Synth::Biquad body;
    body.bandPass(c.hand, 1.3f);
    Synth::OnePole air(2500.f);
    const long n = long(Synth::frames(0.07f));
    const Synth::Pan pan(c.pan);
    // Low hands ring longer: 600 Hz gives 0.008 + 0.012 = 0.02 s, 2000 Hz about 0.0116 s.
    Synth::Strike strike(0.0006f, 0.008f + 0.006f * (1200.f / c.hand));
    for (long i = 0; i < n; ++i) {
        float w = noise.white();
        out.add(at + i, c.gain * strike.next() * (1.4f * body.process(w) + 0.35f * air.high(w)), pan);
    }
}

// One person clapping from `start` to `end`. The generator is passed on to clap(), so successive
// claps differ in sound as well as in timing and strength.
void Crowd::clapAlong(Synth::Buffer& out, const Clapper& c, uint32_t seed, float fadeIn, float fadeOut) {
    Synth::Noise noise(seed);
    float period = 1.f / c.rate;
    for (float t = c.start; t < c.end; t += period * noise.range(0.85f, 1.15f)) {
        // Starts at 0.3 and is full after 0.7 of `fadeIn`; over the last `fadeOut` seconds it
        // sinks towards 0.
        float level = std::min({1.f, (t - c.start) / fadeIn + 0.3f, (c.end - t) / fadeOut});
        if (level <= 0.f) continue;
        Clapper one = c;
        one.gain *= level * noise.range(0.7f, 1.f);
        clap(out, long(Synth::frames(t)), one, noise);
    }
}

Sound Crowd::claps() {
    Synth::Buffer b(Synth::frames(kClapsSeconds));
    Synth::Noise pick(5);
    for (int p = 0; p < 6; ++p) {
        // Braced values are evaluated left to right, so the draws have a fixed order; adding or
        // moving one changes every clapper after it.
        Clapper c{pick.range(0.f, 0.25f),  pick.range(1.6f, 2.1f), pick.range(3.2f, 5.4f),
                  pick.range(-0.7f, 0.7f), pick.range(0.6f, 1.f),  pick.range(700.f, 1800.f)};
        clapAlong(b, c, 100 + uint32_t(p), 0.15f, 0.5f);
    }
    b.normalize(0.85f);
    return Sound("claps", b);
}

Sound Crowd::applause() {
    const float len = kApplauseSeconds;
    Synth::Buffer b(Synth::frames(len));
    Synth::Noise pick(8);
    for (int p = 0; p < 48; ++p) {
        Clapper c{pick.range(0.f, 0.6f),   pick.range(3.2f, 4.6f), pick.range(3.2f, 5.8f),
                  pick.range(-0.9f, 0.9f), pick.range(0.4f, 1.f),  pick.range(600.f, 2000.f)};
        clapAlong(b, c, 300 + uint32_t(p), 0.6f, 1.4f);
    }
    // The murmur of a crowd under its hands.
    Synth::Noise hush(9);
    Synth::Biquad chatter;
    chatter.bandPass(450.f, 0.8f);
    // Measured before the murmur goes in, so the murmur follows the level of the claps and not its
    // own.
    float peak = b.peak();
    for (long i = 0; i < long(b.frames()); ++i) {
        float t = Synth::time(i);
        float env = Synth::ahr(t, 0.8f, 2.2f, 1.8f);
        b.add(i, 0.08f * peak * env * chatter.process(hush.white()));
    }
    b.normalize(0.85f);
    return Sound("final_claps", b);
}

// Sings one voice: a sawtooth with a little noise, sent through three band filters that form the
// vowel. The contour's time counts from the voice's onset, so a late voice follows the same curve
// later and is cut at the end of the sound.
void Crowd::speak(Synth::Buffer& out, const Voice& v, float length, ContourFn contour) {
    Synth::Noise noise(v.seed);
    Synth::Biquad f1, f2, f3;
    Synth::OnePole tilt(1800.f);
    float phase = noise.range(0.f, 1.f);
    float drift = 0.f;
    Synth::Phasor vibrato(noise.range(0.f, 6.f));
    const Synth::Pan pan(v.pan);
    const long start = long(Synth::frames(v.onset));
    const long n = long(Synth::frames(length - v.onset));
    Contour c{};
    for (long i = 0; i < n; ++i) {
        float t = Synth::time(i);
        // The contour and filters are refreshed every 64 frames, starting at frame 0 because the
        // loop needs them at once. `drift` is a random walk held within 2 percent of the pitch.
        if (i % 64 == 0) {
            c = contour(t);
            f1.bandPass(c.f1 * v.formantScale, 6.f);
            f2.bandPass(c.f2 * v.formantScale, 8.f);
            f3.bandPass(2600.f * v.formantScale, 12.f);
            drift += 0.002f * noise.white();
            drift = std::clamp(drift, -0.02f, 0.02f);
        }
        float hz = v.pitch * c.pitch * (1.f + drift + 0.012f * vibrato.sin());
        vibrato.step(Synth::kTwoPi * 5.3f / float(Synth::kRate));
        float dt = hz / float(Synth::kRate);
        phase += dt;
        // One subtraction is enough while the pitch stays below the sample rate, as `dt` is then
        // under 1.
        if (phase >= 1.f) phase -= 1.f;
        float buzz = tilt.low(2.f * phase - 1.f - polyBlep(phase, dt)) + 0.08f * noise.white();
        float voiced = f1.process(buzz) + 0.6f * f2.process(buzz) + 0.15f * f3.process(buzz);
        out.add(start + i, v.gain * c.loud * voiced, pan);
    }
}

Sound Crowd::groan() {
    const float len = kGroanSeconds;
    Synth::Buffer b(Synth::frames(len));
    Synth::Noise pick(21);
    auto contour = [](float t) -> Contour {
        // Up a little in surprise, then down in disappointment, the vowel closing as it goes.
        float pitch = t < 0.3f ? smooth(1.f, 1.12f, t / 0.3f) : smooth(1.12f, 0.78f, (t - 0.3f) / 1.1f);
        float loud = Synth::ahr(t, 0.12f, 0.45f, 1.f);
        float u = std::clamp(t / 1.4f, 0.f, 1.f);
        return {pitch, loud, 560.f - 180.f * u, 900.f - 180.f * u};
    };
    for (int i = 0; i < 28; ++i) {
        // Three low voices to two high ones in each five, 18 and 10 of the 28. Either branch draws
        // once, keeping later draws in step.
        bool low = i % 5 < 3;
        Voice v{pick.range(0.f, 0.2f),     low ? pick.range(95.f, 145.f) : pick.range(175.f, 260.f),
                pick.range(-0.85f, 0.85f), pick.range(0.6f, 1.f),
                low ? 1.f : 1.15f,         500u + uint32_t(i)};
        speak(b, v, len, contour);
    }
    b.normalize(0.8f);
    return Sound("crowd_oh", b);
}

Sound Crowd::ohNo() {
    const float len = kOhNoSeconds;
    Synth::Buffer b(Synth::frames(len));
    Synth::Noise pick(33);
    auto contour = [](float t) -> Contour {
        if (t < 0.36f) // "oh", high and sharp
            return {smooth(1.1f, 1.22f, t / 0.3f), Synth::ahr(t, 0.05f, 0.28f, 0.1f) * 0.9f + 0.1f, 520.f,
                    880.f};
        if (t < 0.46f) // "n": the mouth closes, the nose hums
            return {1.12f, 0.3f, 280.f, 1400.f};
        // Reaches 1 at 1.16 s, where the loudness hits 0 and stays. Loudness starts from 0.3, the
        // level of the hum before it, and opens within an eighth of `u`.
        float u = (t - 0.46f) / 0.7f; // "no", falling away
        return {smooth(1.08f, 0.72f, u), std::max(0.f, 1.f - u) * smooth(0.3f, 1.f, u * 8.f),
                smooth(300.f, 520.f, u * 5.f) - 100.f * u, 880.f - 150.f * u};
    };
    const float pitches[] = {120.f, 138.f, 215.f};
    for (int i = 0; i < 3; ++i) {
        // The third, highest voice is softer, with formants raised 15 percent; the pans are -0.4,
        // 0 and 0.4.
        Voice v{pick.range(0.f, 0.04f),  pitches[i] * pick.range(0.97f, 1.03f),
                -0.4f + 0.4f * float(i), i == 2 ? 0.7f : 1.f,
                i == 2 ? 1.15f : 1.f,    700u + uint32_t(i)};
        speak(b, v, len, contour);
    }
    b.normalize(0.8f);
    return Sound("oh_no", b);
}

} // namespace gallop
