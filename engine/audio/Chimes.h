// Short interface and game effects: the coin chime, a button click, the whoosh of a jump and a
// horse blowing out through its nose.
#pragma once

#include "engine/audio/Sound.h"

namespace gallop {

class Chimes {
public:
    // Lengths in seconds, known before anything is made.
    static constexpr float kCoinSeconds = 0.9f, kClickSeconds = 0.04f, kWhooshSeconds = 0.65f,
                           kBreathSeconds = 0.9f;
    static Sound coin();
    static Sound click();
    static Sound whoosh();
    static Sound breath();

private:
    static void bell(Synth::Buffer& out, float start, float hz, float gain, float tau);
};

} // namespace gallop
