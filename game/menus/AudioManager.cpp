/*
 * Plays music and one-shot effects through three sources and sets the volume of two mixer groups
 * from stored numbers. A setter writes to Progress first, then an apply method reads both stored
 * values of its group back, so a manager made later comes up at the same levels. The effect calls
 * pick a clip, which may be swapped for the horse's breathing, and hand it to playEffect with a
 * source. The shared instance_ is filled by onCreate, relied on by Instance and cleared by
 * onDestroy.
 */
#include "game/menus/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Analytics.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"

namespace gallop::game {

GALLOP_REGISTER(AudioManager, .method("PlayBGM", &AudioManager::PlayBGM)
                                  .method("SetMusicVolume", &AudioManager::SetMusicVolume)
                                  .method("SetSFXVolume", &AudioManager::SetSFXVolume)
                                  .method("PlayClickSound", &AudioManager::PlayClickSound)
                                  .method("PlayOhNoSound", &AudioManager::PlayOhNoSound)
                                  .method("PlayCrowdOhNoSound", &AudioManager::PlayCrowdOhNoSound)
                                  .method("PlayClapSound", &AudioManager::PlayClapSound)
                                  .method("PlayFinalClapSound", &AudioManager::PlayFinalClapSound)
                                  .method("PlayBling", &AudioManager::PlayBling)
                                  .method("SetMusicLevel", &AudioManager::SetMusicLevel)
                                  .method("SetSFXLevel", &AudioManager::SetSFXLevel)
                                  .property("buttonClick", &AudioManager::buttonClick)
                                  .property("oh_no", &AudioManager::oh_no)
                                  .property("crowd_oh", &AudioManager::crowd_oh)
                                  .property("claps", &AudioManager::claps)
                                  .property("finalclaps", &AudioManager::finalclaps)
                                  .property("horsebreath", &AudioManager::horsebreath)
                                  .property("bling", &AudioManager::bling)
                                  .property("musicMixerGroup", &AudioManager::musicMixerGroup)
                                  .property("sfxMixerGroup", &AudioManager::sfxMixerGroup))

AudioManager* AudioManager::existing() {
    // Null before the first manager's onCreate has run and again after that manager is destroyed,
    // so callers have to check.
    return instance_.get();
}

AudioManager* AudioManager::Instance() {
    // Neither way of making a manager returns it directly: onCreate puts it into instance_, so it
    // must have run by the time spawn or addComponent comes back. The second look at instance_
    // also catches a resource that spawns but carries no AudioManager, which then falls through to
    // the bare one.
    if (AudioManager* a = instance_.get()) return a;
    if (Prefabs::exists(kResource)) Prefabs::spawn(kResource);
    if (AudioManager* a = instance_.get()) return a;
    Log::error("audio: the resource '", kResource, "' made no audio manager; using a bare one");
    Entity::create(kResource)->addComponent<AudioManager>();
    return instance_.get();
}

void AudioManager::onCreate() {
    if (AudioManager* other = instance_.get(); other && other != this) {
        // A second one (a scene that carries its own): the first keeps playing.
        destroy(&entity());
        return;
    }
    // Set only after the duplicate check, so a second manager never replaces the live one and
    // leaves before it makes sources or touches the mixer.
    instance_ = this;
    // The root is kept rather than this entity alone, so a manager that sits under a parent stays
    // across scenes together with that parent.
    keepAcrossScenes(&entity().transform().root().entity());
    // A manager authored without its sources gets the usual pair.
    if (!bgmSource) {
        auto* s = Entity::create("Music", &entity())->addComponent<SoundSource>();
        s->clip = "music";
        s->loop = true;
        bgmSource = s;
    }
    if (!sfxSource) sfxSource = Entity::create("Effects", &entity())->addComponent<SoundSource>();
    if (!uiSource) {
        auto* s = Entity::create("Interface", &entity())->addComponent<SoundSource>();
        s->ignoreListenerPause = true;
        uiSource = s;
    }
    // Authored sources get their group here too, whatever they carried before. The names must be
    // the ones applyMusic and applySfx use, or a volume change would miss the source.
    if (SoundSource* s = bgmSource.get()) s->mixerGroup = musicMixerGroup;
    for (SoundSource* s : {sfxSource.get(), uiSource.get()})
        if (s) s->mixerGroup = sfxMixerGroup;
    // The stored levels go on at once rather than at the first frame: the call that made the
    // manager is usually about to play something.
    applyMusic();
    applySfx();
}

void AudioManager::onDestroy() {
    // A duplicate destroyed by onCreate comes through here as well; the test keeps it from
    // clearing the first manager's entry.
    if (instance_.get() == this) instance_ = nullptr;
}

// Adds the two decibel values and keeps the sum within the mixer's range. With silence at -80,
// volume 0 and level -12 give -12, while -70 and -20 add up to -90 and are held at -80. A level
// above 0 counts as 0, so it can't make up for a lowered volume.
float AudioManager::mixedDb(float volume, float level) {
    // Either value at the silent end mutes the group, whatever the other one says. The comparisons
    // are written negated so that a NaN, which compares false, also ends up silent.
    if (!(volume > MixerGroup::kSilentDb) || !(level > MixerGroup::kSilentDb)) return MixerGroup::kSilentDb;
    return std::clamp(volume + std::min(level, 0.f), MixerGroup::kSilentDb, MixerGroup::kUnityDb);
}

// Takes no argument and reads the stored pair, so callers have to store a new value before they
// call it.
void AudioManager::applyMusic() {
    Mixer::setParameter(musicMixerGroup, "volume",
                        mixedDb(Progress::getFloat(keys::volMusic), Progress::getFloat(keys::musicLevel)));
}

void AudioManager::applySfx() {
    Mixer::setParameter(sfxMixerGroup, "volume",
                        mixedDb(Progress::getFloat(keys::volSfx), Progress::getFloat(keys::sfxLevel)));
}

void AudioManager::SetMusicVolume(float vol) {
    // Infinities are refused along with NaN because the value is stored as given; only mixedDb
    // limits it, and only on the way to the mixer.
    if (!std::isfinite(vol)) {
        Log::error("audio: music volume ", vol, " is not a level; kept the stored one");
        return;
    }
    Progress::setFloat(keys::volMusic, vol);
    applyMusic();
}

void AudioManager::SetSFXVolume(float vol) {
    if (!std::isfinite(vol)) {
        Log::error("audio: effects volume ", vol, " is not a level; kept the stored one");
        return;
    }
    Progress::setFloat(keys::volSfx, vol);
    applySfx();
}

void AudioManager::SetMusicLevel(float db) {
    // Only NaN is turned away, since clamp can't bring it into range. An infinite value is clamped
    // to the nearer end, so minus infinity is stored as silence.
    if (std::isnan(db)) return;
    Progress::setFloat(keys::musicLevel, std::clamp(db, MixerGroup::kSilentDb, MixerGroup::kUnityDb));
    applyMusic();
}

void AudioManager::SetSFXLevel(float db) {
    if (std::isnan(db)) return;
    Progress::setFloat(keys::sfxLevel, std::clamp(db, MixerGroup::kSilentDb, MixerGroup::kUnityDb));
    applySfx();
}

void AudioManager::PlayBGM(bool play) {
    SoundSource* s = bgmSource.get();
    if (!s) {
        Log::error("audio: no music source");
        return;
    }
    if (!play) {
        s->stop();
        return;
    }
    // Already going: coming home again carries on with the tune instead of starting it over.
    if (!s->isPlaying()) s->play();
}

// Both conditions are needed: with 11 levels done the arena is still empty, with 12 it is full,
// and in any other scene the answer is no at once. It is asked anew for each sound, so nothing has
// to be refreshed when a level is finished.
bool AudioManager::audienceMissing() {
    return Scenes::activeBuildIndex() == kShowJumpingBuildIndex &&
           Chapters::levelsDone(1) < kLevelsBeforeAudience;
}

// The audience flag says whether the sound may be replaced at all; with false the clip comes back
// unchanged even in an empty arena.
std::string AudioManager::clipFor(const std::string& sound, bool audience) const {
    return audience && audienceMissing() ? horsebreath : sound;
}

void AudioManager::playEffect(const std::string& clip, SoundSource* s) {
    // A missing source costs only the sound: the clip is named in the log and the caller carries
    // on.
    if (!s) {
        Log::error("audio: no effects source for '", clip, "'");
        return;
    }
    s->playOneShot(clip);
}

void AudioManager::PlayClickSound() {
    // The effects source stands in when the interface source is gone, so the click still has a
    // player.
    playEffect(buttonClick, uiSource ? uiSource.get() : sfxSource.get());
    Analytics::logEvent("progress", "percent", 0.4);
}

void AudioManager::PlayOhNoSound() {
    playEffect(clipFor(oh_no, true), sfxSource.get());
}

void AudioManager::PlayCrowdOhNoSound() {
    playEffect(clipFor(crowd_oh, true), sfxSource.get());
}

void AudioManager::PlayClapSound() {
    playEffect(clipFor(claps, true), sfxSource.get());
}

void AudioManager::PlayFinalClapSound() {
    playEffect(clipFor(finalclaps, true), sfxSource.get());
}

void AudioManager::PlayBling() {
    playEffect(bling, sfxSource.get());
}

} // namespace gallop::game
