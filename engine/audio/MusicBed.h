// The background music: eight light bars in C major at 100 beats a minute (C, Am, F, G, C, Em,
// F, G), a soft pad, a plucked arpeggio, a round bass, a flute-like tune with an echo and a
// whisper of shaker, rendered as one seamless loop.
#pragma once

#include "engine/audio/Sound.h"

namespace gallop {

class MusicBed {
public:
    static constexpr float kBpm = 100.f;
    static constexpr int kBars = 8;
    static float beatSeconds() { return 60.f / kBpm; }
    static float loopSeconds() { return float(kBars * 4) * beatSeconds(); }
    static Sound make();

private:
    struct Note {
        float beat, beats; // start and length, in beats from the top of the bar
        int midi;
    };
    static void pad(Synth::Buffer& out, float start, float length, const int* notes);
    static void pluck(Synth::Buffer& out, float start, int midi, float gain, float pan);
    static void bass(Synth::Buffer& out, float start, int midi);
    static void flute(Synth::Buffer& out, float start, float length, int midi);
    static void shaker(Synth::Buffer& out, float start, float gain, Synth::Noise& noise);
    static void kick(Synth::Buffer& out, float start);
};

} // namespace gallop
