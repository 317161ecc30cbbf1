#include "engine/audio/MixBus.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"

namespace gallop {
namespace {

struct Slot {
    // Written by the main thread before the channel's effect is registered (SDL holds its lock
    // over that), read by the audio thread after.
    const int16_t* samples = nullptr;
    size_t frames = 0;
    bool loop = false;
    uint64_t asked = 0; // performance counter when the voice was asked for
    double delay = 0;   // seconds after the fixed latency
    uint64_t serial = 0;
    std::atomic<float> left{0.f}, right{0.f};
    // The audio thread's own.
    uint64_t seen = 0;
    size_t head = 0;
    long wait = 0;     // frames of silence before the first sample
    size_t placed = 0; // frames of this buffer already mixed for the channel
    float appliedLeft = 0.f, appliedRight = 0.f;
};

struct Bus {
    std::array<Slot, Audio::kChannels> slots;
    uint64_t serial = 0;
    bool installed = false;
    // Audio thread.
    std::vector<float> mix;
    Limiter limiter;
    bool bufferStarted = false;
    uint64_t bufferAt = 0;
    std::atomic<int> bufferFrames{1024};
    std::atomic<float> peak{0.f};
    std::atomic<uint64_t> limited{0};
};

Bus& bus() {
    static Bus b;
    return b;
}

void ensure(std::vector<float>& v, size_t frames) {
    if (v.size() < 2 * frames) v.resize(2 * frames, 0.f);
}

// Frames from the start of the buffer being mixed now to a voice's first sample: the voice was
// asked for at some moment during the previous buffer's playing, and comes out one buffer
// (plus its own delay) after that moment.
long waitFor(const Slot& s, uint64_t bufferAt) {
    const double freq = double(SDL_GetPerformanceFrequency());
    const double buffer = double(bus().bufferFrames.load());
    const double since = bufferAt > s.asked ? double(bufferAt - s.asked) / freq * Sound::kRate : 0.0;
    const double wait = s.delay * Sound::kRate + buffer - since;
    return long(std::clamp(wait, 0.0, s.delay * Sound::kRate + 2.0 * buffer));
}

// SDL_mixer's per-channel effect: the channel's own piece of the buffer is handed back silent,
// and the voice is mixed into the bus instead.
void SDLCALL voiceEffect(int channel, void* stream, int len, void*) {
    Bus& b = bus();
    std::memset(stream, 0, size_t(len));
    if (channel < 0 || channel >= Audio::kChannels) return;
    Slot& s = b.slots[size_t(channel)];
    const size_t frames = size_t(len) / 4;
    if (!b.bufferStarted) {
        b.bufferStarted = true;
        b.bufferAt = SDL_GetPerformanceCounter();
    }
    if (s.seen != s.serial) {
        s.seen = s.serial;
        s.head = 0;
        s.wait = waitFor(s, b.bufferAt);
        s.appliedLeft = s.left.load();
        s.appliedRight = s.right.load();
    }
    ensure(b.mix, s.placed + frames);
    const float toLeft = s.left.load(), toRight = s.right.load();
    const float stepLeft = (toLeft - s.appliedLeft) / float(frames);
    const float stepRight = (toRight - s.appliedRight) / float(frames);
    float* out = b.mix.data() + 2 * s.placed;
    constexpr float kScale = 1.f / 32768.f;
    for (size_t i = 0; i < frames; ++i) {
        s.appliedLeft += stepLeft;
        s.appliedRight += stepRight;
        if (s.wait > 0) {
            --s.wait;
            continue;
        }
        if (s.head >= s.frames) {
            if (!s.loop || s.frames == 0) break;
            s.head = 0;
        }
        const int16_t* in = s.samples + 2 * s.head++;
        out[2 * i] += float(in[0]) * kScale * s.appliedLeft;
        out[2 * i + 1] += float(in[1]) * kScale * s.appliedRight;
    }
    s.appliedLeft = toLeft;
    s.appliedRight = toRight;
    s.placed += frames;
}

// After every channel: the bus, plus whatever SDL_mixer mixed on its own, through the limiter
// into the device's buffer.
void SDLCALL finalEffect(int, void* stream, int len, void*) {
    Bus& b = bus();
    const size_t frames = size_t(len) / 4;
    b.bufferFrames.store(int(frames));
    ensure(b.mix, frames);
    int16_t* io = static_cast<int16_t*>(stream);
    float* m = b.mix.data();
    constexpr float kScale = 1.f / 32768.f;
    float before = 0.f;
    for (size_t i = 0; i < 2 * frames; ++i) {
        m[i] += float(io[i]) * kScale;
        before = std::max(before, std::abs(m[i]));
    }
    b.limiter.process(m, frames);
    float after = 0.f;
    for (size_t i = 0; i < 2 * frames; ++i) {
        after = std::max(after, std::abs(m[i]));
        io[i] = int16_t(std::lround(std::clamp(m[i], -1.f, 1.f) * 32767.f));
    }
    std::fill(b.mix.begin(), b.mix.end(), 0.f);
    if (before > b.limiter.ceiling()) b.limited.fetch_add(1);
    if (after > b.peak.load()) b.peak.store(after);
    for (Slot& s : b.slots) s.placed = 0;
    b.bufferStarted = false;
}

} // namespace

void MixBus::install() {
    Bus& b = bus();
    if (b.installed) return;
    if (!Mix_RegisterEffect(MIX_CHANNEL_POST, finalEffect, nullptr, nullptr)) {
        Log::error("audio: cannot install the mix bus (", Mix_GetError(), "); sounds mix unlimited");
        return;
    }
    b.installed = true;
}

void MixBus::uninstall() {
    Bus& b = bus();
    if (!b.installed) return;
    Mix_UnregisterEffect(MIX_CHANNEL_POST, finalEffect);
    b.installed = false;
}

bool MixBus::installed() {
    return bus().installed;
}

void MixBus::start(int channel, const Sound& sound, bool loop, float left, float right, float delaySeconds) {
    Bus& b = bus();
    if (!b.installed || channel < 0 || channel >= Audio::kChannels) return;
    Slot& s = b.slots[size_t(channel)];
    s.samples = sound.samples().data();
    s.frames = sound.frames();
    s.loop = loop;
    s.asked = SDL_GetPerformanceCounter();
    s.delay = std::max(0.0, double(delaySeconds));
    s.serial = ++b.serial;
    s.left.store(left);
    s.right.store(right);
    // A channel's effects end with its sound, so every new voice registers again.
    Mix_UnregisterEffect(channel, voiceEffect);
    if (!Mix_RegisterEffect(channel, voiceEffect, nullptr, nullptr))
        Log::error("audio: channel ", channel, " plays unmixed: ", Mix_GetError());
}

void MixBus::setGains(int channel, float left, float right) {
    if (channel < 0 || channel >= Audio::kChannels) return;
    Slot& s = bus().slots[size_t(channel)];
    s.left.store(left);
    s.right.store(right);
}

float MixBus::peakOut() {
    return bus().peak.load();
}

uint64_t MixBus::limitedBuffers() {
    return bus().limited.load();
}

} // namespace gallop
