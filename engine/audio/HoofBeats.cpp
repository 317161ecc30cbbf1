#include "engine/audio/HoofBeats.h"

#include <cmath>

namespace gallop {

const HoofBeats::Footfalls& HoofBeats::footfalls(Gait g) {
    // Stride times and beat phases of a horse of about 1.6 m at each gait.
    static const Footfalls table[] = {
        {1.0f, {0.f, 0.25f, 0.5f, 0.75f}, {1, 1, 1, 1}, 4, 0.55f},
        {0.7f, {0.f, 0.5f, 0, 0}, {2, 2, 0, 0}, 2, 0.75f},
        {0.6f, {0.f, 0.33f, 0.66f, 0}, {1, 2, 1, 0}, 3, 0.9f},
        {0.45f, {0.f, 0.1f, 0.4f, 0.5f}, {1, 1, 1, 1}, 4, 1.0f},
    };
    return table[int(g)];
}

void HoofBeats::addThud(Synth::Buffer& out, long frame, float gain, float pitch, uint32_t seed) {
    Synth::Noise noise(seed);
    Synth::OnePole dirt(1400.f * pitch), dirt2(1400.f * pitch);
    Synth::Biquad clop;
    clop.bandPass(340.f * pitch, 3.5f);
    const long n = long(Synth::frames(0.16f));
    Synth::Phasor knock;
    Synth::Strike give(0.f, 0.018f), thump(0.0015f, 0.032f), scatter(0.0005f, 0.009f), wood(0.001f, 0.022f);
    for (long i = 0; i < n; ++i) {
        // The body: a low knock whose pitch falls as the ground gives.
        knock.step(Synth::kTwoPi * pitch * (55.f + 95.f * give.next()) / float(Synth::kRate));
        float body = knock.sin() * thump.next();
        float grit = noise.white();
        float crunch = dirt2.low(dirt.low(grit)) * scatter.next();
        float hollow = clop.process(grit) * wood.next();
        out.add(frame + i, gain * (0.8f * body + 1.6f * crunch + 1.2f * hollow));
    }
}

Sound HoofBeats::thud() {
    Synth::Buffer b(Synth::frames(kThudSeconds));
    addThud(b, 0, 1.f, 1.f, 7);
    b.removeOffset();
    b.normalize(0.8f);
    return Sound("hoof", b);
}

Sound HoofBeats::loop(Gait g) {
    const Footfalls& f = footfalls(g);
    Synth::Buffer b(Synth::frames(f.stride), true);
    Synth::Noise vary(uint32_t(101 + int(g)));
    // Faster gaits land harder and a touch deeper.
    float basePitch = g == Gait::Gallop ? 0.9f : 1.f;
    uint32_t seed = 1;
    for (int beat = 0; beat < f.beats; ++beat) {
        long at = long(f.phases[beat] * float(b.frames()));
        for (int h = 0; h < f.hooves[beat]; ++h) {
            // Two hooves of a diagonal pair never land in the very same millisecond.
            long spread = h * long(Synth::frames(0.012f));
            float accent = beat == 0 ? 1.f : 0.85f;
            addThud(b, at + spread, accent * vary.range(0.85f, 1.f), basePitch * vary.range(0.92f, 1.08f),
                    seed++);
        }
    }
    b.removeOffset();
    b.normalize(0.85f * f.level);
    static const char* names[] = {"hoof_walk", "hoof_trot", "hoof_canter", "hoof_gallop"};
    return Sound(names[int(g)], b);
}

} // namespace gallop
