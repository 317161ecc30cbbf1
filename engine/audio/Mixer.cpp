/*
 * Keeps the two groups as function-local statics, built on first use, so a pointer from group()
 * outlives its caller; the string-keyed shorthands go through that lookup.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/Log.h"

namespace gallop {

MixerGroup& Mixer::music() {
    static MixerGroup g("Music");
    return g;
}

MixerGroup& Mixer::sfx() {
    static MixerGroup g("SFX");
    return g;
}

MixerGroup* Mixer::group(const std::string& name) {
    if (name == "Music") return &music();
    if (name == "SFX") return &sfx();
    Log::error("no mixer group named '", name, "'");
    return nullptr;
}

bool Mixer::setParameter(const std::string& g, const std::string& p, float value) {
    MixerGroup* m = group(g);
    return m && m->setParameter(p, value);
}

std::optional<float> Mixer::parameter(const std::string& g, const std::string& p) {
    MixerGroup* m = group(g);
    return m ? m->parameter(p) : std::nullopt;
}

// Uses the setter so that each cached gain goes back to 1 with its level.
void Mixer::reset() {
    music().setVolumeDb(MixerGroup::kUnityDb);
    sfx().setVolumeDb(MixerGroup::kUnityDb);
}

} // namespace gallop
