#include "engine/audio/MixBus.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/MixClock.h"
#include "engine/audio/Sound.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace gallop {
namespace {

static_assert(VoiceMixer::kVoices == Audio::kChannels, "one mixer voice a channel");

int64_t wallNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the audio thread last handed the device, for the main thread: a sequence lock, so the
// writer never waits and the reader retries the rare read that overlapped a write.
struct Handed {
    std::atomic<uint32_t> sequence{0};
    std::atomic<uint64_t> frames{0};     // output frames mixed so far
    std::atomic<uint32_t> lastBuffer{0}; // frames of the latest buffer
    std::atomic<int64_t> at{0};          // wall clock when it was asked for

    void publish(uint64_t f, uint32_t buffer, int64_t when) {
        const uint32_t s = sequence.load(std::memory_order_relaxed);
        sequence.store(s + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        frames.store(f, std::memory_order_relaxed);
        lastBuffer.store(buffer, std::memory_order_relaxed);
        at.store(when, std::memory_order_relaxed);
        sequence.store(s + 2, std::memory_order_release);
    }
    // False until the first buffer.
    bool read(uint64_t& f, uint32_t& buffer, int64_t& when) const {
        for (;;) {
            const uint32_t s = sequence.load(std::memory_order_acquire);
            if (s & 1u) continue;
            f = frames.load(std::memory_order_relaxed);
            buffer = lastBuffer.load(std::memory_order_relaxed);
            when = at.load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            if (sequence.load(std::memory_order_relaxed) == s) return s != 0;
        }
    }
};

struct Bus {
    bool installed = false;
    VoiceMixer voices{Sound::kRate};
    Handed handed;
    // Main thread.
    MixClock clock{double(Sound::kRate)};
    // Audio thread.
    std::vector<float> mix;
    Limiter limiter;
    std::atomic<float> peak{0.f};
    std::atomic<uint64_t> limited{0};
};

Bus& bus() {
    static Bus b;
    return b;
}

// Output frames the device has taken by now, and the wall clock of that reading.
bool outputNow(double& frames, double& wallSeconds) {
    uint64_t mixed = 0;
    uint32_t buffer = 0;
    int64_t at = 0;
    if (!bus().handed.read(mixed, buffer, at)) return false;
    const int64_t now = wallNanos();
    frames = MixClock::position(mixed, buffer, double(now - at) * 1e-9, double(Sound::kRate));
    wallSeconds = double(now) * 1e-9;
    return true;
}

// SDL_mixer's per-channel effect: the channel's own piece of the buffer is handed back silent,
// and its voice is mixed into the bus instead, once for the whole buffer.
void SDLCALL voiceEffect(int channel, void* stream, int len, void*) {
    std::memset(stream, 0, size_t(len));
    bus().voices.heard(channel);
}

// After every channel: the voices heard, plus whatever SDL_mixer mixed on its own, through the
// limiter into the device's buffer.
void SDLCALL finalEffect(int, void* stream, int len, void*) {
    Bus& b = bus();
    const int64_t asked = wallNanos();
    const size_t frames = size_t(len) / 4;
    if (b.mix.size() < 2 * frames) b.mix.resize(2 * frames);
    float* m = b.mix.data();
    std::fill(m, m + 2 * frames, 0.f);
    b.voices.mix(m, frames);
    int16_t* io = static_cast<int16_t*>(stream);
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
    if (before > b.limiter.ceiling()) b.limited.fetch_add(1);
    if (after > b.peak.load()) b.peak.store(after);
    b.handed.publish(b.voices.position(), uint32_t(frames), asked);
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
    // The channels are halted first, so once the last effect is gone the audio thread is done
    // with the bus.
    Mix_UnregisterEffect(MIX_CHANNEL_POST, finalEffect);
    b.installed = false;
    if (b.voices.lateStarts() || b.voices.trimmedStarts())
        Log::info("audio: ", b.voices.lateStarts(), " voices started late, ", b.voices.trimmedStarts(),
                  " trimmed");
    b.voices.reset();
    b.clock.reset();
    b.handed.publish(0, 0, 0);
    b.handed.sequence.store(0);
    b.peak.store(0.f);
    b.limited.store(0);
    b.limiter = Limiter();
}

bool MixBus::installed() {
    return bus().installed;
}

void MixBus::tick() {
    Bus& b = bus();
    if (!b.installed) return;
    double frames = 0, wall = 0;
    if (outputNow(frames, wall)) b.clock.observe(Time::realNow(), wall, frames);
}

void MixBus::start(int channel, const Sound& sound, bool loop, float left, float right,
                   std::optional<double> due, bool held) {
    Bus& b = bus();
    if (!b.installed || channel < 0 || channel >= Audio::kChannels) return;
    tick();
    VoiceMixer::Start start;
    if (!held && b.clock.running()) {
        start.at = std::llround(b.clock.frameAt(due.value_or(Time::realNow())));
        start.trimLate = due.has_value();
    }
    b.voices.place(channel, sound.samples().data(), sound.frames(), loop, left, right, start);
    // A channel's effects end with its sound, so every new voice registers again; the lock SDL
    // takes here hands the placed voice over to the audio thread.
    Mix_UnregisterEffect(channel, voiceEffect);
    if (!Mix_RegisterEffect(channel, voiceEffect, nullptr, nullptr)) {
        // Its channel would loop on silently for ever.
        Log::error("audio: ", sound.name(), " not played on channel ", channel, ": ", Mix_GetError());
        Mix_HaltChannel(channel);
    }
}

void MixBus::setGains(int channel, float left, float right) {
    bus().voices.setGains(channel, left, right);
}

void MixBus::hold(int channel) {
    bus().voices.hold(channel);
}

bool MixBus::finished(int channel) {
    return bus().voices.finished(channel);
}

double MixBus::frameAt(double due) {
    return bus().clock.frameAt(due);
}

double MixBus::outputPosition() {
    double frames = 0, wall = 0;
    return outputNow(frames, wall) ? frames : 0.0;
}

double MixBus::framesPerSecond() {
    return bus().clock.rate();
}

float MixBus::peakOut() {
    return bus().peak.load();
}

uint64_t MixBus::limitedBuffers() {
    return bus().limited.load();
}

uint64_t MixBus::lateStarts() {
    return bus().voices.lateStarts();
}

uint64_t MixBus::trimmedStarts() {
    return bus().voices.trimmedStarts();
}

} // namespace gallop
