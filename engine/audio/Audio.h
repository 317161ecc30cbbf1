// The audio device behind SDL_mixer, and the voices that play on its channels. Without a device
// (headless, or none to open) it runs silent: every call works and a voice still lasts as long
// as its sound would, but nothing is heard. Also the global listener pause and the master switch.
#pragma once

#include <cstdint>
#include <optional>

namespace gallop {

class Sound;

// One sound playing on one mixer channel; stale once the channel has moved on to another sound.
struct AudioVoice {
    int channel = -1;
    uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

class Audio {
public:
    static constexpr int kChannels = 32;

    // Opens the device (or, when `silent`, none) and, with a device, starts synthesizing every
    // sound in the background. False when it had to fall back to silence.
    static bool start(bool silent = false);
    // Runs silent from now on and opens the device on a thread of its own, which then starts the
    // synthesis: a device that is slow to answer, or does not, never holds up a frame. The main
    // thread takes the device over at the first frame after it answered (looping sounds move onto
    // it); nothing the game decides may depend on when that is.
    static void openInBackground();
    // Ends audio. A device still being opened is left to its thread, never waited for.
    static void stop();
    static bool started();
    static bool hasDevice();
    // Rises each time a device is taken over, so a source can tell that its voice began silent.
    static uint32_t deviceGeneration();
    static double startSeconds(); // how long start() took, or the opening thread

    // The listener pause: every voice holds where it is, and new ones start held, until lifted.
    static void setPaused(bool paused);
    static bool paused();
    // Master on/off, over all groups.
    static void setMasterEnabled(bool on);
    static bool masterEnabled();

    // Voices. `gain` 0..1 and `pan` -1..1 may change while it plays. Silent runs need no samples,
    // only the length (`sound` may be null); a device needs the sound. A voice with a `due`
    // moment (on the game's real clock, Time::realNow()) is heard a fixed latency after it, to
    // the output frame, so voices keep the spacing they were due at (MixBus); one without starts
    // as soon as that latency allows.
    static AudioVoice play(const Sound* sound, float seconds, bool loop, float gain, float pan,
                           bool ignorePause, std::optional<double> due = std::nullopt);
    static bool playing(AudioVoice v);
    static void stop(AudioVoice v);
    static void setHeld(AudioVoice v, bool held); // a source's own pause, beside the listener's
    static void setGain(AudioVoice v, float gain, float pan);
    static int voiceCount();
    // The mixer volume (0..128) a voice was last given, for tests of the gain chain.
    static int channelVolume(AudioVoice v);
};

} // namespace gallop
