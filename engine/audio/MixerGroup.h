// A channel strip that sounds are routed through ("Music", "SFX"), with parameters exposed by
// name; "volume" is its level in decibels: 0 dB leaves a sound as it is, -80 dB silences it.
// Levels above 0 dB are held at 0: the mixer cannot amplify.
#pragma once

#include <optional>
#include <string>

namespace gallop {

class MixerGroup {
public:
    static constexpr float kSilentDb = -80.f;
    static constexpr float kUnityDb = 0.f;
    // 10^(dB/20), with everything at or below -80 dB exactly silent and 0 dB the ceiling.
    static float gainFromDb(float db);

    explicit MixerGroup(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // By exposed name; false (and an error in the log) for a name the group does not expose.
    bool setParameter(const std::string& parameter, float value);
    std::optional<float> parameter(const std::string& parameter) const;

    float volumeDb() const { return volumeDb_; }
    void setVolumeDb(float db);
    float gain() const { return gain_; }

private:
    std::string name_;
    float volumeDb_ = kUnityDb;
    float gain_ = 1.f;
};

} // namespace gallop
