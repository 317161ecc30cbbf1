#include "engine/audio/HoofBeats.h"

#include <cmath>

namespace gallop {

void HoofBeats::addThud(Synth::Buffer& out, long frame, float gain, float pitch, uint32_t seed,
                        float spread) {
    Synth::Noise noise(seed), otherEar(seed * 7u + 3u);
    Synth::OnePole dirt(1400.f * pitch), dirt2(1400.f * pitch), dirtR(1400.f * pitch), dirtR2(1400.f * pitch);
    Synth::Biquad clop, clopR;
    clop.bandPass(340.f * pitch, 3.5f);
    clopR.bandPass(340.f * pitch * (1.f + 0.06f * spread), 3.5f);
    const long n = long(Synth::frames(0.16f));
    Synth::Phasor knock;
    Synth::Strike give(0.f, 0.018f), thump(0.0015f, 0.032f), scatter(0.0005f, 0.009f), wood(0.001f, 0.022f);
    // The far ear hears the strike a fraction of a millisecond later and a little duller.
    const long lag = long(spread * 0.0004f * float(Synth::kRate));
    for (long i = 0; i < n; ++i) {
        // The body: a low knock whose pitch falls as the ground gives.
        knock.step(Synth::kTwoPi * pitch * (55.f + 95.f * give.next()) / float(Synth::kRate));
        float body = knock.sin() * thump.next();
        float grit = noise.white();
        float gritR = grit + spread * (otherEar.white() - grit) * 0.6f;
        float sc = scatter.next(), wd = wood.next();
        float left = 0.8f * body + 1.6f * dirt2.low(dirt.low(grit)) * sc + 1.2f * clop.process(grit) * wd;
        float right =
            0.8f * body + 1.6f * dirtR2.low(dirtR.low(gritR)) * sc + 1.2f * clopR.process(gritR) * wd;
        const long at = frame + i;
        if (at >= 0 && size_t(at) < out.frames()) out.left[size_t(at)] += gain * left;
        if (at + lag >= 0 && size_t(at + lag) < out.frames()) out.right[size_t(at + lag)] += gain * right;
    }
}

Sound HoofBeats::thud() {
    Synth::Buffer b(Synth::frames(kThudSeconds));
    addThud(b, 0, 1.f, 1.f, 7);
    b.removeOffset();
    b.normalize(0.8f);
    return Sound("hoof", b);
}

const char* HoofBeats::strikeName(int hoof) {
    static const char* names[kHooves] = {"hoof_a", "hoof_b", "hoof_c", "hoof_d"};
    return names[((hoof % kHooves) + kHooves) % kHooves];
}

Sound HoofBeats::strike(int hoof) {
    // Hind hooves (a, c) strike a touch deeper than the fore (b, d).
    static const float pitches[kHooves] = {0.93f, 1.04f, 0.97f, 1.09f};
    const int h = ((hoof % kHooves) + kHooves) % kHooves;
    Synth::Buffer b(Synth::frames(kStrikeSeconds));
    addThud(b, 0, 1.f, pitches[h], uint32_t(11 + 13 * h), 0.7f);
    b.removeOffset();
    // Peaks well under full scale: a stride of them overlapping still leaves the mixer room.
    b.normalize(0.6f);
    return Sound(strikeName(h), b);
}

Sound HoofBeats::landing() {
    Synth::Buffer b(Synth::frames(kLandingSeconds));
    // The hoof's strike, then the deeper thump of the body's weight arriving a moment after.
    addThud(b, 0, 1.f, 0.85f, 41, 0.7f);
    addThud(b, long(Synth::frames(0.012f)), 0.9f, 0.6f, 43, 0.5f);
    b.removeOffset();
    b.normalize(0.8f);
    return Sound("hoof_land", b);
}

} // namespace gallop
