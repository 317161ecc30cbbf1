// The last stage before the device. SDL_mixer keeps the channels (what plays, pauses and is
// halted) but the samples are mixed here, in floating point: each voice at its own left and right
// gain and from the output frame its due moment maps to, and the sum through a limiter, so a loud
// moment is squeezed under full scale instead of clipped.
//
// The mixer keeps a clock: the audio thread counts the frames it hands the device, and once a
// frame the main thread lines the game's real clock up with that count (MixClock). A voice due at
// a moment of game time starts at the frame the clock gives for it, a fixed latency later, so
// sounds come out as far apart as they were due, whenever the device's callbacks happen to run.
// Nothing the game decides reads any of it.
#pragma once

#include <cstdint>
#include <optional>

namespace gallop {

class Sound;

class MixBus {
public:
    // With the device open, before any voice plays; and before it closes.
    static void install();
    static void uninstall();
    static bool installed();

    // Once a frame, main thread: the frame's moment on the game's real clock against the output.
    // Playing a voice does it too when the frame has not yet.
    static void tick();

    // A voice SDL_mixer has just started on `channel` (looping, so it lasts until we end it):
    // mixed from our copy of its samples. DUE: when it should be heard, on the game's real clock
    // (Time::realNow()); a due voice that is late is trimmed by how late it is. Without one it
    // starts as soon as the latency allows, and whole. HELD: it starts held, and whole once heard.
    // Main thread.
    static void start(int channel, const Sound& sound, bool loop, float left, float right,
                      std::optional<double> due, bool held);
    // Gains may change while it plays; the change is ramped over one buffer.
    static void setGains(int channel, float left, float right);
    // The channel is being held (its source's pause or the listener's).
    static void hold(int channel);
    // The voice on `channel`, not looping, has played to its end.
    static bool finished(int channel);

    // The output frame a voice due at DUE starts at (counted from the bus's install), and the
    // output frames the device has taken by now. Audio only listens: for tests and the log.
    static double frameAt(double due);
    static double outputPosition();
    static double framesPerSecond();

    // The highest level the limiter let through and how many buffers it had to turn down, since
    // install; voices that started late and whole, or trimmed (figures for tests and the log).
    static float peakOut();
    static uint64_t limitedBuffers();
    static uint64_t lateStarts();
    static uint64_t trimmedStarts();
};

} // namespace gallop
