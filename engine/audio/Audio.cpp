#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "engine/audio/MixBus.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace gallop {
namespace {

struct Channel {
    uint64_t serial = 0;
    bool busy = false; // silent mode's idea of "playing"
    bool loop = false;
    bool held = false; // by its source
    bool ignorePause = false;
    bool holding = false; // held now, by its source or the listener pause
    double endsAt = 0;    // silent mode, in real game time
    double heldAt = 0;
    float gain = 0.f, pan = 0.f;
    int volume = 0;
    Uint8 panLeft = 255, panRight = 255;
    float left = 0.f, right = 0.f; // what the mix bus was given
};

// What the opening thread hands over. The thread's last touch is the store of `result`; after
// that the main thread owns it.
struct Opening {
    std::atomic<int> result{0}; // 0 while opening, 1 open, -1 no device
    std::string note;           // the driver, or why there is none
    double seconds = 0;
};

struct State {
    bool started = false;
    bool device = false;
    Opening* opening = nullptr; // left to its thread when abandoned
    uint32_t generation = 0;
    bool paused = false;
    bool master = true;
    double startSeconds = 0;
    uint64_t serial = 0;
    std::array<Channel, Audio::kChannels> channels;
};

State& state() {
    static State s;
    return s;
}

bool valid(AudioVoice v) {
    return v.channel >= 0 && v.channel < Audio::kChannels &&
           state().channels[size_t(v.channel)].serial == v.serial && v.serial != 0;
}

bool heard(const Channel& c) {
    const State& s = state();
    return !c.held && (!s.paused || c.ignorePause);
}

bool channelBusy(int ch) {
    const State& s = state();
    const Channel& c = s.channels[size_t(ch)];
    if (s.device) {
        if (c.serial == 0 || !Mix_Playing(ch)) return false;
        // On the bus a one-shot's channel loops silently until its voice has played out.
        if (!MixBus::installed() || !MixBus::finished(ch)) return true;
        Mix_HaltChannel(ch);
        return false;
    }
    if (!c.busy) return false;
    if (c.loop || c.holding) return true;
    return Time::realNow() < c.endsAt;
}

void applyVolume(int ch) {
    State& s = state();
    Channel& c = s.channels[size_t(ch)];
    float g = s.master ? std::clamp(c.gain, 0.f, 1.f) : 0.f;
    c.volume = int(std::lround(g * MIX_MAX_VOLUME));
    // Equal-power pan, kept centred at full when it does not move.
    float a = (std::clamp(c.pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
    const float panL = std::min(1.f, std::cos(a) * 1.41421356f),
                panR = std::min(1.f, std::sin(a) * 1.41421356f);
    c.left = g * panL;
    c.right = g * panR;
    if (!s.device) return;
    if (MixBus::installed()) {
        MixBus::setGains(ch, c.left, c.right);
        return;
    }
    Uint8 l = Uint8(std::lround(panL * 255.f));
    Uint8 r = Uint8(std::lround(panR * 255.f));
    Mix_Volume(ch, c.volume);
    if (l != c.panLeft || r != c.panRight) {
        Mix_SetPanning(ch, l, r);
        c.panLeft = l;
        c.panRight = r;
    }
}

void hold(int ch, bool on) {
    State& s = state();
    Channel& c = s.channels[size_t(ch)];
    c.holding = on;
    if (s.device) {
        if (on && MixBus::installed()) MixBus::hold(ch);
        if (on)
            Mix_Pause(ch);
        else
            Mix_Resume(ch);
        return;
    }
    // Silent voices keep their remaining time while held.
    if (on) {
        c.heldAt = Time::realNow();
    } else {
        c.endsAt += Time::realNow() - c.heldAt;
    }
}

void refreshHolds() {
    State& s = state();
    for (int ch = 0; ch < Audio::kChannels; ++ch) {
        Channel& c = s.channels[size_t(ch)];
        if (c.serial == 0) continue;
        if (c.holding != !heard(c)) hold(ch, !heard(c));
    }
}

// The device as the opening thread found it; runs there. `o` is the main thread's once this
// returns, so the thread goes on with the result alone.
bool openDevice(Opening& o) {
    auto t0 = std::chrono::steady_clock::now();
    int result = -1;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o.note = std::string("no audio system (") + SDL_GetError() + ")";
    } else if (Mix_OpenAudioDevice(Sound::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        o.note = std::string("no device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Mix_AllocateChannels(Audio::kChannels);
        o.note = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
        result = 1;
    }
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    o.result.store(result, std::memory_order_release);
    return result > 0;
}

// Each frame on the main thread until the opening thread is done.
void takeOverDevice() {
    State& s = state();
    Opening* o = s.opening;
    if (!o) return;
    const int result = o->result.load(std::memory_order_acquire);
    if (result == 0) return;
    s.opening = nullptr;
    s.startSeconds = o->seconds;
    if (result > 0) {
        s.device = true;
        ++s.generation;
        MixBus::install();
        // Voices begun silent only kept time; they end here, and looping sources start again.
        for (Channel& c : s.channels) c = Channel{};
        Log::info("audio: ", o->note, " device open after ", int(o->seconds * 1000.0 + 0.5), " ms");
    } else {
        Log::error("audio: ", o->note, "; running silent");
    }
    delete o;
}

} // namespace

void Audio::openInBackground() {
    State& s = state();
    if (s.started) return;
    s.started = true;
    s.opening = new Opening();
    Log::info("audio: silent until the device answers");
    std::thread([o = s.opening] {
        // The samples are made only for a device; a silent run needs their lengths alone.
        if (openDevice(*o)) Sounds::prewarm();
    }).detach();
    World::get().addSystem(Phase::Input, "audio.device", takeOverDevice);
    // Added now rather than when the device arrives, which happens while the systems run; it
    // waits for the mix bus.
    World::get().addSystem(Phase::Input, "audio.clock", MixBus::tick);
}

bool Audio::start(bool silent) {
    State& s = state();
    if (s.started) return s.device;
    auto t0 = std::chrono::steady_clock::now();
    s.started = true;
    s.device = false;
    if (silent) {
        Log::info("audio: silent (no device asked for)");
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error("audio: no audio system (", SDL_GetError(), "); running silent");
    } else if (Mix_OpenAudioDevice(Sound::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // The samples are made in exactly this format, so nothing may be changed.
        Log::error("audio: no device (", Mix_GetError(), "); running silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        s.device = true;
        Mix_AllocateChannels(kChannels);
        MixBus::install();
        World::get().addSystem(Phase::Input, "audio.clock", MixBus::tick);
        Log::info("audio: ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " device open");
    }
    // A silent run never needs the samples, only their lengths.
    if (s.device) Sounds::prewarm();
    s.startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return s.device;
}

void Audio::stop() {
    State& s = state();
    if (!s.started) return;
    if (s.device) {
        Mix_HaltChannel(-1);
        MixBus::uninstall();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    World::get().removeSystem("audio.clock");
    // A device still being opened stays with its thread (and the Opening with it), unwaited for.
    const uint32_t generation = s.generation;
    s = State{};
    s.generation = generation;
}

uint32_t Audio::deviceGeneration() {
    return state().generation;
}

bool Audio::started() {
    return state().started;
}
bool Audio::hasDevice() {
    return state().device;
}
double Audio::startSeconds() {
    return state().startSeconds;
}

void Audio::setPaused(bool paused) {
    state().paused = paused;
    refreshHolds();
}
bool Audio::paused() {
    return state().paused;
}

void Audio::setMasterEnabled(bool on) {
    state().master = on;
    for (int ch = 0; ch < kChannels; ++ch)
        if (state().channels[size_t(ch)].serial) applyVolume(ch);
}
bool Audio::masterEnabled() {
    return state().master;
}

AudioVoice Audio::play(const Sound* sound, float seconds, bool loop, float gain, float pan, bool ignorePause,
                       std::optional<double> due) {
    State& s = state();
    if (s.device ? !sound || sound->empty() : !(seconds > 0.f)) return {};
    int ch = -1;
    for (int i = 0; i < kChannels && ch < 0; ++i)
        if (!channelBusy(i)) ch = i;
    if (ch < 0) return {}; // all channels busy: this one goes unheard, like a voice stolen at once
    Channel& c = s.channels[size_t(ch)];
    c = Channel{};
    c.serial = ++s.serial;
    c.busy = true;
    c.loop = loop;
    c.ignorePause = ignorePause;
    c.endsAt = Time::realNow() + double(seconds);
    c.gain = gain;
    c.pan = pan;
    c.panLeft = c.panRight = 0; // forces the first pan through
    bool held = !heard(c);
    c.holding = held;
    if (s.device) {
        // Start at zero volume so a voice that must start held leaks no sound before it is held.
        Mix_Volume(ch, 0);
        // On the bus the voice may start a little after the channel does, so the channel plays
        // on until the bus says the voice is over.
        const bool bus = MixBus::installed();
        if (Mix_PlayChannel(ch, sound->chunk(), loop || bus ? -1 : 0) < 0) {
            Log::error("audio: cannot play ", sound->name(), ": ", Mix_GetError());
            c.serial = 0;
            return {};
        }
        if (held) Mix_Pause(ch);
        applyVolume(ch);
        if (bus) MixBus::start(ch, *sound, loop, c.left, c.right, due, held);
        return {ch, c.serial};
    }
    c.heldAt = Time::realNow();
    applyVolume(ch);
    return {ch, c.serial};
}

bool Audio::playing(AudioVoice v) {
    return valid(v) && channelBusy(v.channel);
}

void Audio::stop(AudioVoice v) {
    if (!valid(v)) return;
    if (state().device) Mix_HaltChannel(v.channel);
    state().channels[size_t(v.channel)] = Channel{};
}

void Audio::setHeld(AudioVoice v, bool held) {
    if (!valid(v)) return;
    Channel& c = state().channels[size_t(v.channel)];
    c.held = held;
    refreshHolds();
}

void Audio::setGain(AudioVoice v, float gain, float pan) {
    if (!valid(v)) return;
    Channel& c = state().channels[size_t(v.channel)];
    if (c.gain == gain && c.pan == pan) return;
    c.gain = gain;
    c.pan = pan;
    applyVolume(v.channel);
}

int Audio::voiceCount() {
    int n = 0;
    for (int ch = 0; ch < kChannels; ++ch)
        if (state().channels[size_t(ch)].serial && channelBusy(ch)) ++n;
    return n;
}

int Audio::channelVolume(AudioVoice v) {
    return valid(v) ? state().channels[size_t(v.channel)].volume : 0;
}

} // namespace gallop
