// Hoof beats on turf and sand, one hoof at a time: a short strike for each of the four hooves
// (each its own pitch and grit, so a stride of them never sounds like one sample repeated, and
// each a little different in the two ears, as a real strike in a real place is), a heavier one
// for a landing, and the plain thud. Which hoof strikes when is the horse's business.
#pragma once

#include "engine/audio/Sound.h"

namespace gallop {

class HoofBeats {
public:
    static constexpr float kThudSeconds = 0.2f;
    static constexpr float kStrikeSeconds = 0.18f;
    static constexpr float kLandingSeconds = 0.3f;
    static constexpr int kHooves = 4;
    static Sound thud();
    // "hoof_a" .. "hoof_d".
    static Sound strike(int hoof);
    static const char* strikeName(int hoof);
    // "hoof_land": the weight of the whole horse coming down.
    static Sound landing();

private:
    // Adds one hoof's impact at `frame`; `seed` varies each so no two beats sound cloned, `spread`
    // (0..1) how much the two ears hear differently.
    static void addThud(Synth::Buffer& out, long frame, float gain, float pitch, uint32_t seed,
                        float spread = 0.f);
};

} // namespace gallop
