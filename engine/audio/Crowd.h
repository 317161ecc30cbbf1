// The audience: hands clapping (a few people after a clean jump, a whole crowd at the finish)
// and voices groaning "oh" (a crowd) or "oh no" (a few spectators) after a fault. Voices are a
// buzzing source shaped by vowel formants; claps are bursts of filtered noise, each person with
// their own pace and hand shape.
#pragma once

#include "engine/audio/Sound.h"

namespace gallop {

class Crowd {
public:
    static constexpr float kClapsSeconds = 2.3f, kApplauseSeconds = 4.8f, kGroanSeconds = 1.9f,
                           kOhNoSeconds = 1.3f;
    static Sound claps();    // a handful of people, about 2 s
    static Sound applause(); // a crowd, swelling and fading over about 4.5 s
    static Sound groan();    // "ohh" from a crowd
    static Sound ohNo();     // "oh no" from a few people

private:
    struct Clapper {
        float start, end, rate, pan, gain, hand;
    };
    static void clap(Synth::Buffer& out, long at, const Clapper& c, Synth::Noise& noise);
    static void clapAlong(Synth::Buffer& out, const Clapper& c, uint32_t seed, float fadeIn, float fadeOut);

    struct Voice {
        float onset, pitch, pan, gain, formantScale;
        uint32_t seed;
    };
    // The shape of an utterance over time: pitch factor, loudness and the first two formants.
    struct Contour {
        float pitch, loud, f1, f2;
    };
    using ContourFn = Contour (*)(float t);
    static void speak(Synth::Buffer& out, const Voice& v, float length, ContourFn contour);
};

} // namespace gallop
