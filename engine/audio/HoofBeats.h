// Hoof beats on turf and sand: one short thud, and loops of a stride for each gait with the
// footfalls where a horse puts them (walk four beats, trot two, canter three, gallop four),
// each loop exactly one stride long so it can repeat under a horse at that gait.
#pragma once

#include "engine/audio/Sound.h"

namespace gallop {

class HoofBeats {
public:
    enum class Gait { Walk, Trot, Canter, Gallop };
    struct Footfalls {
        float stride;    // seconds
        float phases[4]; // of each beat in the stride, 0..1
        int hooves[4];   // hooves landing on that beat (1 or 2)
        int beats;
        float level; // a walk is softer than a gallop
    };
    static constexpr float kThudSeconds = 0.2f;
    static const Footfalls& footfalls(Gait g);
    static Sound thud();
    static Sound loop(Gait g);

private:
    // Adds one hoof's impact at `frame`; `seed` varies each so no two beats sound cloned.
    static void addThud(Synth::Buffer& out, long frame, float gain, float pitch, uint32_t seed);
};

} // namespace gallop
