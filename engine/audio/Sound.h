// A clip of sound held in memory as 16-bit stereo at the mixer's rate, ready to hand to the
// device as it is. Made by the synthesizers (or by the game), kept for the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

struct Mix_Chunk;

namespace gallop {

class Sound {
public:
    static constexpr int kRate = Synth::kRate;

    Sound() = default;
    Sound(std::string name, const Synth::Buffer& buffer);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    Sound(Sound&& other) noexcept;
    Sound& operator=(Sound&& other) noexcept;
    ~Sound();

    const std::string& name() const { return name_; }
    size_t frames() const { return samples_.size() / 2; }
    float duration() const { return float(frames()) / float(kRate); }
    bool empty() const { return samples_.empty(); }
    const std::vector<int16_t>& samples() const { return samples_; } // interleaved left, right

    // Levels over both channels, as fractions of full scale.
    float peak() const;
    float rms() const;
    // The clip played `pitch` times faster (and higher), by linear resampling.
    Sound resampled(float pitch) const;
    // A standard 16-bit PCM WAV file, for listening to what the code makes.
    bool writeWav(const std::string& path) const;

    // The mixer's view of the samples; no copy. Main thread.
    Mix_Chunk* chunk() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    mutable Mix_Chunk* chunk_ = nullptr;
};

} // namespace gallop
