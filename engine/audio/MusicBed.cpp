/*
 * Renders the loop note by note: each voice function turns a start time in seconds into a frame
 * and adds its samples to whatever the buffer already holds. make() does the arranging, turning
 * bars and beats into seconds. Chords, arpeggio, shaker, bass and kick go straight into the mix,
 * while the tune gets a buffer of its own so that the echo repeats nothing else. The level is set
 * last, once all the layers are summed.
 */
#include "engine/audio/MusicBed.h"

#include <algorithm>
#include <cmath>

namespace gallop {

void MusicBed::pad(Synth::Buffer& out, float start, float length, const int* notes) {
    const float release = 0.6f;
    const long at = long(Synth::frames(start));
    // The release comes on top of the length: a 2.4 s bar is rendered for 3 s, so each chord fades
    // under the first 0.6 s of the next one.
    const long n = long(Synth::frames(length + release));
    const Synth::Pan left(-0.5f), right(0.5f);
    for (int k = 0; k < 3; ++k) {
        // Two voices a few cents apart, one each side, for width; the first two partials of a
        // triangle, mellow as a reed organ.
        float step = Synth::kTwoPi * Synth::midiHz(float(notes[k])) / float(Synth::kRate);
        // Different starting phases per note keep the partials of the chord from all rising
        // together.
        Synth::Phasor a(0.6f * float(k)), b(1.9f * float(k));
        for (long i = 0; i < n; ++i) {
            float env = 0.11f * Synth::ahr(Synth::time(i), 0.45f, length - 0.45f, release);
            out.add(at + i, env * (a.sin() - a.sin3() / 9.f), left);
            out.add(at + i, env * (b.sin() - b.sin3() / 9.f), right);
            a.step(step * 1.0017f);
            b.step(step * 0.9983f);
        }
    }
}

// The third partial has an envelope of its own with shorter times than the fundamental's, which
// makes it colour the attack more than the ring.
void MusicBed::pluck(Synth::Buffer& out, float start, int midi, float gain, float pan) {
    const float step = Synth::kTwoPi * Synth::midiHz(float(midi)) / float(Synth::kRate);
    const long at = long(Synth::frames(start));
    const long n = long(Synth::frames(0.9f));
    const Synth::Pan place(pan);
    Synth::Phasor osc;
    Synth::Strike ring(0.003f, 0.22f), tine(0.002f, 0.06f);
    for (long i = 0; i < n; ++i) {
        out.add(at + i, gain * (osc.sin() * ring.next() + 0.2f * osc.sin3() * tine.next()), place);
        osc.step(step);
    }
}

void MusicBed::bass(Synth::Buffer& out, float start, int midi) {
    const float step = Synth::kTwoPi * Synth::midiHz(float(midi)) / float(Synth::kRate);
    const long at = long(Synth::frames(start));
    // 1.2 s is two beats at this tempo, the distance between the two bass notes of a bar.
    const long n = long(Synth::frames(1.2f));
    Synth::Phasor osc;
    Synth::Strike env(0.008f, 0.38f);
    for (long i = 0; i < n; ++i) {
        // A gentle soft clip rounds the tone like a warm amplifier.
        float x = 1.4f * (osc.sin() + 0.25f * osc.sin2());
        // x / (1 + |x|) stays below 1 however large x gets: 1.4 becomes 0.58, so the note stays
        // under 0.42 before its envelope.
        out.add(at + i, 0.42f * x / (1.f + std::abs(x)) * env.next());
        osc.step(step);
    }
}

void MusicBed::flute(Synth::Buffer& out, float start, float length, int midi) {
    const float step = Synth::kTwoPi * Synth::midiHz(float(midi)) / float(Synth::kRate);
    const long at = long(Synth::frames(start));
    // The envelope's three times add up to length + 0.085 s, so the extra 0.1 s lets the release
    // finish. The max() below covers notes shorter than 0.07 s.
    const long n = long(Synth::frames(length + 0.1f));
    Synth::Phasor osc, wobble;
    Synth::Strike breath(0.f, 0.4f);
    for (long i = 0; i < n; ++i) {
        float t = Synth::time(i);
        // Vibrato creeps in once the note has settled, as a player's would.
        float depth = 0.004f * std::clamp((t - 0.15f) * 4.f, 0.f, 1.f);
        float env =
            Synth::ahr(t, 0.035f, std::max(0.f, length - 0.07f), 0.12f) * (0.75f + 0.25f * breath.next());
        out.add(at + i, 0.26f * env * (osc.sin() + 0.18f * osc.sin2() + 0.06f * osc.sin3()));
        // Vibrato alters the phase step and not the phase, so the wave has no jumps. Depth grows
        // from 0 at 0.15 s to 0.4% at 0.4 s; a half-beat note of 0.3 s gets to 0.24%.
        osc.step(step * (1.f + depth * wobble.sin()));
        wobble.step(Synth::kTwoPi * 5.f / float(Synth::kRate));
    }
}

// The noise generator belongs to the caller and runs on from stroke to stroke; one created here
// with a fixed seed would make every stroke identical.
void MusicBed::shaker(Synth::Buffer& out, float start, float gain, Synth::Noise& noise) {
    Synth::OnePole hp(5000.f);
    const long at = long(Synth::frames(start));
    const long n = long(Synth::frames(0.08f));
    const Synth::Pan pan(0.3f);
    Synth::Strike env(0.006f, 0.018f);
    for (long i = 0; i < n; ++i) out.add(at + i, gain * hp.high(noise.white()) * env.next(), pan);
}

void MusicBed::kick(Synth::Buffer& out, float start) {
    const long at = long(Synth::frames(start));
    const long n = long(Synth::frames(0.25f));
    Synth::Phasor osc;
    Synth::Strike env(0.002f, 0.09f), drop(0.f, 0.03f);
    for (long i = 0; i < n; ++i) {
        out.add(at + i, 0.22f * osc.sin() * env.next());
        // As drop falls from 1 to 0 the pitch sinks from 110 Hz to 50 Hz, which gives the thump.
        osc.step(Synth::kTwoPi * (50.f + 60.f * drop.next()) / float(Synth::kRate));
    }
}

Sound MusicBed::make() {
    const float beat = beatSeconds();
    const float bar = 4.f * beat;
    // Notes may run past the end of the loop: the last pad starts at 16.8 s and lasts 3 s in a
    // buffer of 19.2 s, so the buffers must accept frames beyond their end.
    Synth::Buffer mix(Synth::frames(loopSeconds()), true);
    Synth::Buffer tune(mix.frames(), true);

    // Pad voicings kept close together so the chords glide into each other.
    static const int chords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                                         {60, 64, 67}, {59, 64, 67}, {57, 60, 65}, {59, 62, 67}};
    static const int roots[kBars] = {48, 45, 41, 43, 48, 40, 41, 43};
    static const Note melody[] = {
        {0, 1.5f, 76},  {1.5f, 0.5f, 74},  {2, 1, 72},  {3, 1, 67},  // C
        {4, 1, 69},     {5, 1, 72},        {6, 2, 76},               // Am
        {8, 1.5f, 69},  {9.5f, 0.5f, 72},  {10, 1, 74}, {11, 1, 72}, // F
        {12, 2, 74},    {14, 1, 71},       {15, 1, 67},              // G
        {16, 1.5f, 79}, {17.5f, 0.5f, 76}, {18, 1, 74}, {19, 1, 72}, // C
        {20, 1, 71},    {21, 1, 74},       {22, 2, 76},              // Em
        {24, 1, 72},    {25, 1, 69},       {26, 1, 72}, {27, 1, 74}, // F
        {28, 3, 74},                                                 // G, leading home
    };
    static const int arp[8] = {0, 1, 2, 1, 3, 1, 2, 1}; // 3 is the root an octave up

    Synth::Noise noise(41);
    for (int b = 0; b < kBars; ++b) {
        float t0 = float(b) * bar;
        pad(mix, t0, bar, chords[b]);
        for (int e = 0; e < 8; ++e) {
            int k = arp[e];
            // Index 3 lifts the lowest note of the voicing by an octave. Bar 0 therefore plays 60,
            // 64, 67, 64, 72, 64, 67, 64.
            int midi = k == 3 ? chords[b][0] + 12 : chords[b][k];
            pluck(mix, t0 + float(e) * beat * 0.5f, midi, e % 2 ? 0.07f : 0.09f, 0.35f);
            shaker(mix, t0 + float(e) * beat * 0.5f, e % 2 ? 0.05f : 0.025f, noise);
        }
        bass(mix, t0, roots[b]);
        // Bars with an odd index move up a fifth for the second note, as from 45 to 52; the others
        // repeat the root.
        bass(mix, t0 + 2.f * beat, roots[b] + (b % 2 ? 7 : 0));
        kick(mix, t0);
        kick(mix, t0 + 2.f * beat);
    }
    // Melody beats count from the start of the loop, so beat 4 opens the second bar, at 2.4 s.
    for (const Note& n : melody) flute(tune, n.beat * beat, n.beats * beat, n.midi);

    // A dotted-eighth echo, a little to each side, gives the tune some air.
    const long delay = long(Synth::frames(0.75f * beat));
    const long frames = long(mix.frames());
    for (long i = 0; i < frames; ++i) {
        float dry = tune.left[size_t(i)];
        // The first 0.45 s read from the end of the tune, so the echo of the last notes carries
        // over the loop point. Adding frames first keeps the dividend from going negative, as %
        // would then give a negative index.
        long j = (i + frames - delay) % frames;
        // Each side echoes the opposite channel of the dry tune, never the mix, so there is a
        // single repeat and no feedback.
        float echoL = 0.28f * tune.right[size_t(j)];
        float echoR = 0.28f * tune.left[size_t(j)];
        mix.left[size_t(i)] += dry + echoL;
        mix.right[size_t(i)] += dry + echoR;
    }
    mix.normalize(0.7f);
    return Sound("music", mix);
}

} // namespace gallop
