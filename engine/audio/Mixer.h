// The game's two mixer groups, "Music" and "SFX", found by name and alive for the whole run.
#pragma once

#include <optional>
#include <string>

#include "engine/audio/MixerGroup.h"

namespace gallop {

class Mixer {
public:
    // The group of that name; null (and an error in the log) for any other name.
    static MixerGroup* group(const std::string& name);
    static MixerGroup& music();
    static MixerGroup& sfx();
    // Shorthands for a group's exposed parameter.
    static bool setParameter(const std::string& group, const std::string& parameter, float value);
    static std::optional<float> parameter(const std::string& group, const std::string& parameter);
    // Every group back to 0 dB (tests, and a fresh start).
    static void reset();
};

} // namespace gallop
