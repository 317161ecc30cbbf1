/*
 * Converts float buffers into interleaved 16-bit samples and lends them to SDL_mixer without a
 * copy. The chunk is made on first request and points into the sample vector, so the vector must
 * not be resized or freed while a channel plays it. Moving a Sound carries both along, and
 * resampling builds a separate Sound with no chunk yet.
 */
#include "engine/audio/Sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace gallop {

Sound::Sound(std::string name, const Synth::Buffer& b) : name_(std::move(name)) {
    samples_.resize(b.frames() * 2);
    // Clamping comes before scaling because a value beyond full scale would not fit 16 bits. Both
    // ends are symmetric: -1 becomes -32767.
    auto to16 = [](float v) { return int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); };
    for (size_t i = 0; i < b.frames(); ++i) {
        samples_[2 * i] = to16(b.left[i]);
        samples_[2 * i + 1] = to16(b.right[i]);
    }
}

// Moving the vector hands over its heap block, so the chunk's pointer into it stays good. The
// source gives up the chunk, or both destructors would delete it.
Sound::Sound(Sound&& o) noexcept
    : name_(std::move(o.name_)), samples_(std::move(o.samples_)), chunk_(o.chunk_) {
    o.chunk_ = nullptr;
}

Sound& Sound::operator=(Sound&& o) noexcept {
    if (this != &o) {
        delete chunk_;
        name_ = std::move(o.name_);
        samples_ = std::move(o.samples_);
        chunk_ = o.chunk_;
        o.chunk_ = nullptr;
    }
    return *this;
}

Sound::~Sound() {
    // The chunk only points at our samples; whoever plays it halts its channel first.
    delete chunk_;
}

float Sound::peak() const {
    int p = 0;
    // Widened to int first, since -32768 has no positive counterpart in 16 bits.
    for (int16_t s : samples_) p = std::max(p, std::abs(int(s)));
    return float(p) / 32767.f;
}

float Sound::rms() const {
    if (samples_.empty()) return 0.f;
    double sum = 0;
    for (int16_t s : samples_) sum += double(s) * double(s);
    return float(std::sqrt(sum / double(samples_.size())) / 32767.0);
}

Sound Sound::resampled(float pitch) const {
    Sound out;
    out.name_ = name_;
    // Zero, negative, tiny and NaN pitches yield a plain copy.
    if (!(pitch > 0.01f) || samples_.empty()) {
        out.samples_ = samples_;
        return out;
    }
    size_t n = frames();
    // At pitch 2, 1000 frames become 500 and output frame 3 reads source frame 6; at 0.5 they
    // become 2000.
    size_t m = std::max<size_t>(1, size_t(double(n) / double(pitch)));
    out.samples_.resize(m * 2);
    for (size_t i = 0; i < m; ++i) {
        double src = double(i) * double(pitch);
        size_t a = std::min(size_t(src), n - 1);
        // The last source frame has no successor and blends with itself: at pitch 0.5, frame 1999
        // reads position 999.5 of 1000 frames.
        size_t b = std::min(a + 1, n - 1);
        float u = float(src - double(a));
        for (size_t c = 0; c < 2; ++c)
            out.samples_[2 * i + c] =
                int16_t(std::lround(float(samples_[2 * a + c]) * (1.f - u) + float(samples_[2 * b + c]) * u));
    }
    return out;
}

bool Sound::writeWav(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::error("sound ", name_, ": cannot write ", path);
        return false;
    }
    // Bytes are written low first by hand, so the file does not depend on the machine's byte
    // order.
    auto u32 = [&](uint32_t v) {
        uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    uint32_t bytes = uint32_t(samples_.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1); // PCM
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (int16_t s : samples_) u16(uint16_t(s));
    bool ok = std::fclose(f) == 0;
    if (!ok) Log::error("sound ", name_, ": writing ", path, " failed");
    return ok;
}

Mix_Chunk* Sound::chunk() const {
    // An empty sound gives null. The leading 0 marks the buffer as not owned by SDL_mixer, and the
    // struct comes from new, so it is released with delete and not with Mix_FreeChunk.
    if (!chunk_ && !samples_.empty()) {
        // A chunk that borrows the samples: the device was opened in exactly this format.
        chunk_ = new Mix_Chunk{0, reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples_.data())),
                               Uint32(samples_.size() * sizeof(int16_t)), MIX_MAX_VOLUME};
    }
    return chunk_;
}

} // namespace gallop
