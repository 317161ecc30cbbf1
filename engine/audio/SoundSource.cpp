/*
 * Turns play requests into voices of the Audio layer and keeps those voices up to date. A request
 * starts at once if its samples are ready; otherwise the clip is marked as waiting and a one-shot
 * is queued, and refresh() starts them later. Without a device, voices are started with no samples
 * and a known duration, so isPlaying() still follows the clock. refresh() also drops finished
 * voices and recomputes gain and pan from the current settings, the mixer group and the listener.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop {
namespace {
constexpr double kOneShotPatience = 0.25; // seconds a one-shot may wait for synthesis
}

// Settings are listed one by one, so a new public field must be added here too, or copies will get
// its default.
SoundSource::SoundSource(const SoundSource& o)
    : Component(o), clip(o.clip), mixerGroup(o.mixerGroup), volume(o.volume), pitch(o.pitch), loop(o.loop),
      playOnEnable(o.playOnEnable), mute(o.mute), ignoreListenerPause(o.ignoreListenerPause),
      spatialBlend(o.spatialBlend), minDistance(o.minDistance), maxDistance(o.maxDistance) {
    // A copy starts silent: voices belong to the original.
}

// Null means the samples cannot be had yet. Replacing pitched_ frees the samples of the previous
// pitch, so no voice may be playing them: play() stops its voice first, and refresh() calls this
// only while the clip waits and has no voice.
const Sound* SoundSource::clipSound() {
    const Sound* base = Sounds::tryGet(clip);
    if (!base) return nullptr;
    float p = std::clamp(pitch, 0.1f, 3.f);
    // Within half a percent of natural pitch the shared sound is used, which saves a resampled
    // copy.
    if (std::abs(p - 1.f) < 0.005f) return base;
    if (!pitched_ || pitchedClip_ != clip || pitchedFor_ != p) {
        pitched_ = std::make_unique<Sound>(base->resampled(p));
        pitchedClip_ = clip;
        pitchedFor_ = p;
    }
    return pitched_.get();
}

void SoundSource::startClip(const Sound& s) {
    voice_ = Audio::play(&s, s.duration(), loop, effectiveGain(), pan(), ignoreListenerPause);
    voiceGeneration_ = Audio::deviceGeneration();
    // pause() may have been called while the clip was waiting, so the voice has to begin held.
    if (paused_) Audio::setHeld(voice_, true);
}

void SoundSource::play() {
    if (!isActiveAndEnabled()) {
        Log::error("sound source on ", entity().name(), ": cannot play while disabled");
        return;
    }
    // The old voice goes first: a new pitch may replace the samples it is playing.
    Audio::stop(voice_);
    voice_ = {};
    waiting_ = false;
    paused_ = false;
    if (clip.empty() || !Sounds::has(clip)) {
        Log::error("sound source on ", entity().name(), ": no sound '", clip, "' to play");
        return;
    }
    // An unknown group is replaced for good, so the error is logged on the first play and not on
    // each one.
    if (!Mixer::group(mixerGroup)) mixerGroup = "SFX";
    if (!Audio::hasDevice()) {
        // Silent: the voice only keeps time, so the samples are never made.
        voice_ = Audio::play(nullptr, Sounds::duration(clip) / std::clamp(pitch, 0.1f, 3.f), loop,
                             effectiveGain(), pan(), ignoreListenerPause);
        voiceGeneration_ = Audio::deviceGeneration();
        return;
    }
    if (const Sound* s = clipSound())
        startClip(*s);
    else
        waiting_ = true;
}

// Ends the one-shots as well as the clip, and forgets requests still waiting for samples, which
// refresh() would otherwise start later.
void SoundSource::stop() {
    Audio::stop(voice_);
    voice_ = {};
    for (const Shot& s : shots_) Audio::stop(s.voice);
    shots_.clear();
    pendingShots_.clear();
    waiting_ = false;
    paused_ = false;
}

void SoundSource::pause() {
    paused_ = true;
    Audio::setHeld(voice_, true);
    for (const Shot& s : shots_) Audio::setHeld(s.voice, true);
}

void SoundSource::unPause() {
    paused_ = false;
    Audio::setHeld(voice_, false);
    for (const Shot& s : shots_) Audio::setHeld(s.voice, false);
}

// Speaks for the clip alone; one-shots do not count.
bool SoundSource::isPlaying() const {
    return waiting_ || Audio::playing(voice_);
}

void SoundSource::playOneShot(const std::string& sound, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::error("sound source on ", entity().name(), ": cannot play '", sound, "' while disabled");
        return;
    }
    if (!Sounds::has(sound)) {
        Log::error("sound source on ", entity().name(), ": no sound '", sound, "'");
        return;
    }
    if (!Audio::hasDevice()) {
        AudioVoice v = Audio::play(nullptr, Sounds::duration(sound), false, effectiveGain(volumeScale), pan(),
                                   ignoreListenerPause);
        if (paused_) Audio::setHeld(v, true);
        shots_.push_back({v, volumeScale});
    } else if (const Sound* s = Sounds::tryGet(sound)) {
        AudioVoice v =
            Audio::play(s, s->duration(), false, effectiveGain(volumeScale), pan(), ignoreListenerPause);
        if (paused_) Audio::setHeld(v, true);
        shots_.push_back({v, volumeScale});
    } else {
        // The deadline is in real time, so slow motion does not stretch the wait.
        pendingShots_.push_back({sound, volumeScale, Time::realNow() + kOneShotPatience});
    }
}

void SoundSource::playOneShotAt(const std::string& sound, const Vec3& where, float volumeScale, float late) {
    if (!isActiveAndEnabled()) {
        Log::error("sound source on ", entity().name(), ": cannot play '", sound, "' while disabled");
        return;
    }
    // A null s has two meanings: no device, where the voice only keeps time, or samples not ready,
    // where the beat is dropped just below.
    const Sound* s = Audio::hasDevice() ? Sounds::tryGet(sound) : nullptr;
    if (Audio::hasDevice() && !s) {
        // Not made yet: a beat that comes late is no beat, so it is skipped.
        if (!Sounds::has(sound)) Log::error("sound source on ", entity().name(), ": no sound '", sound, "'");
        return;
    }
    if (!s && !Sounds::has(sound)) {
        Log::error("sound source on ", entity().name(), ": no sound '", sound, "'");
        return;
    }
    const float seconds = s ? s->duration() : Sounds::duration(sound);
    // `late` is game time, which runs at the time scale; the mixer's clock is the real one.
    const double ago = double(std::max(0.f, late)) / (Time::scale() > 0.f ? double(Time::scale()) : 1.0);
    AudioVoice v = Audio::play(s, seconds, false, effectiveGainAt(where, volumeScale), panAt(where),
                               ignoreListenerPause, Time::realNow() - ago);
    if (paused_) Audio::setHeld(v, true);
    shots_.push_back({v, volumeScale, true, where});
}

float SoundSource::effectiveGain(float extra) const {
    return effectiveGainAt(transform().position(), extra);
}

// Muting gives gain 0 but leaves the voice running, so a clip unmuted later is heard from where it
// has got to.
float SoundSource::effectiveGainAt(const Vec3& where, float extra) const {
    if (mute) return 0.f;
    float g = std::clamp(volume * extra, 0.f, 1.f);
    g *= mixerGroup == "Music" ? Mixer::music().gain() : Mixer::sfx().gain();
    const Transform* ear = spatialBlend > 0.f ? AudioListener::ears() : nullptr;
    if (!ear) return g;
    float d = glm::distance(where, ear->position());
    // The floor of 0.01 keeps the division below away from zero, and hi is never less than lo even
    // if the two distances are set the wrong way round.
    float lo = std::max(0.01f, minDistance), hi = std::max(lo, maxDistance);
    // With the default distances, 10 units away gives 0.1. At 72 the fade, which starts at 64,
    // halves 1/72 to about 0.007.
    float att = d <= lo ? 1.f : lo / d;
    // Fade out over the last fifth of the range, so a sound never stops with a click.
    if (d >= hi)
        att = 0.f;
    else if (d > 0.8f * hi)
        att *= (hi - d) / (0.2f * hi);
    // The blend moves between flat and fully placed: an attenuation of 0.25 at blend 0.5 leaves
    // 0.625 of the gain.
    return g * (1.f + (att - 1.f) * std::clamp(spatialBlend, 0.f, 1.f));
}

float SoundSource::pan() const {
    return panAt(transform().position());
}

float SoundSource::panAt(const Vec3& where) const {
    const Transform* ear = spatialBlend > 0.f ? AudioListener::ears() : nullptr;
    if (!ear) return 0.f;
    Vec3 to = where - ear->position();
    float d = glm::length(to);
    // At the listener's own position there is no direction, and dividing by d would fail.
    if (d < 1e-4f) return 0.f;
    // Straight to the right gives 1, 45 degrees to the right about 0.71, and both ahead and behind
    // give 0.
    return std::clamp(glm::dot(to / d, ear->right()) * std::clamp(spatialBlend, 0.f, 1.f), -1.f, 1.f);
}

void SoundSource::refresh() {
    // A device came after this loop began silent: it goes on, heard now.
    if (loop && voice_ && voiceGeneration_ != Audio::deviceGeneration()) {
        // play() clears the pause, so it is remembered here and put back afterwards.
        const bool held = paused_;
        play();
        if (held) pause();
    }
    if (waiting_) {
        if (const Sound* s = clipSound()) {
            waiting_ = false;
            startClip(*s);
        }
    }
    // The index stays put after an erase because the next request slides into its place. Readiness
    // is tested before the deadline, so a sound that is ready at this step still plays.
    for (size_t i = 0; i < pendingShots_.size();) {
        const Pending& p = pendingShots_[i];
        if (const Sound* s = Sounds::tryGet(p.sound)) {
            shots_.push_back(
                {Audio::play(s, s->duration(), false, effectiveGain(p.scale), pan(), ignoreListenerPause),
                 p.scale});
        } else if (Time::realNow() <= p.until) {
            ++i;
            continue;
        }
        pendingShots_.erase(pendingShots_.begin() + std::ptrdiff_t(i));
    }
    // Finished voices go before the gains are set, so the loop below touches only those still
    // playing.
    std::erase_if(shots_, [](const Shot& s) { return !Audio::playing(s.voice); });
    if (voice_ && !Audio::playing(voice_)) voice_ = {};
    float p = pan();
    Audio::setGain(voice_, effectiveGain(), p);
    for (const Shot& s : shots_) {
        // A placed shot stays at its point in the world while the source moves on; the others
        // follow the source and share its pan.
        if (s.placed)
            Audio::setGain(s.voice, effectiveGainAt(s.at, s.scale), panAt(s.at));
        else
            Audio::setGain(s.voice, effectiveGain(s.scale), p);
    }
}

void SoundSource::onEnable() {
    AudioSystem::sources().add(*this);
    if (playOnEnable) play();
}

void SoundSource::onDisable() {
    // Voices must end here, since they may be playing samples that pitched_ owns and that go away
    // with this component.
    stop();
    AudioSystem::sources().remove(*this);
}

GALLOP_REGISTER(SoundSource, .method("play", &SoundSource::play)
                                 .method("stop", &SoundSource::stop)
                                 .method("pause", &SoundSource::pause)
                                 .method("unPause", &SoundSource::unPause)
                                 .property("clip", &SoundSource::clip)
                                 .property("mixerGroup", &SoundSource::mixerGroup)
                                 .property("volume", &SoundSource::volume)
                                 .property("pitch", &SoundSource::pitch)
                                 .property("loop", &SoundSource::loop)
                                 .property("mute", &SoundSource::mute)
                                 .property("spatialBlend", &SoundSource::spatialBlend))

} // namespace gallop
