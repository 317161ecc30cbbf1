// The last stage before the device. SDL_mixer keeps the channels (what plays, loops, pauses and
// ends) but the samples are mixed here, in floating point: each voice at its own left and right
// gain and from the very sample its start was scheduled for, and the sum through a limiter, so a
// loud moment is squeezed under full scale instead of clipped. A voice's start is placed a
// fixed latency after it was asked for, so sounds asked for a few milliseconds apart come out
// that far apart, whichever moment of the device's buffer they fell in.
#pragma once

#include <cstdint>

namespace gallop {

class Sound;

class MixBus {
public:
    // With the device open, before any voice plays; and before it closes.
    static void install();
    static void uninstall();
    static bool installed();

    // A voice SDL_mixer has just started on `channel`: mixed from our copy of its samples,
    // `delaySeconds` after the fixed latency. Main thread.
    static void start(int channel, const Sound& sound, bool loop, float left, float right,
                      float delaySeconds);
    // Gains may change while it plays; the change is ramped over one buffer.
    static void setGains(int channel, float left, float right);

    // The highest level the limiter let through and how many buffers it had to turn down, since
    // install (figures for tests and the log).
    static float peakOut();
    static uint64_t limitedBuffers();
};

} // namespace gallop
