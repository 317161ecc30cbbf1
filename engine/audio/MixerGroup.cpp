/*
 * Keeps a level in decibels together with the linear gain derived from it, computed when the level
 * changes so that readers pay for no pow().
 */
#include "engine/audio/MixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace gallop {

float MixerGroup::gainFromDb(float db) {
    if (!(db > kSilentDb)) return 0.f; // also NaN
    // -20 dB gives 0.1, and -6 dB about 0.5.
    return std::pow(10.f, std::min(db, kUnityDb) / 20.f);
}

void MixerGroup::setVolumeDb(float db) {
    // NaN would pass through clamp() and be stored, so it is caught first.
    if (std::isnan(db)) {
        Log::error("mixer group ", name_, ": volume is not a number; kept ", volumeDb_, " dB");
        return;
    }
    volumeDb_ = std::clamp(db, kSilentDb, kUnityDb);
    gain_ = gainFromDb(volumeDb_);
}

bool MixerGroup::setParameter(const std::string& p, float value) {
    if (p == "volume") {
        setVolumeDb(value);
        return true;
    }
    Log::error("mixer group ", name_, " exposes no parameter '", p, "'");
    return false;
}

std::optional<float> MixerGroup::parameter(const std::string& p) const {
    if (p == "volume") return volumeDb_;
    Log::error("mixer group ", name_, " exposes no parameter '", p, "'");
    return std::nullopt;
}

} // namespace gallop
