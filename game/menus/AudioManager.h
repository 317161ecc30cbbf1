// The one shared player of the game's music and effect sounds. It is made on first use from the
// object named "AudioManager" and lives for the whole run, across scene changes. Music and effects
// go through the "Music" and "SFX" mixer groups, whose levels follow the stored volumes; while the
// show-jumping arena has no audience yet, the crowd's sounds give way to the horse's breathing.
#pragma once

#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"

namespace gallop::game {

class AudioManager : public Component {
    GALLOP_COMPONENT(AudioManager)
public:
    static constexpr const char* kResource = "AudioManager";
    // The build position of the show-jumping scene, where the audience is missing early on.
    static constexpr int kShowJumpingBuildIndex = 1;
    // Show-jumping levels to finish before the stands fill.
    static constexpr int kLevelsBeforeAudience = 12;

    // The shared manager: the live one, or one made now from the resource (a bare manager, with
    // an error in the log, when the resource is missing).
    static AudioManager* Instance();
    // The live one, without making one.
    static AudioManager* existing();

    Ref<SoundSource> bgmSource;
    Ref<SoundSource> sfxSource;
    // Ours: the button click's own source on the effects group, which answers a press even while
    // the game's sound is paused (the pause and result panels).
    Ref<SoundSource> uiSource;
    std::string buttonClick = "click";
    std::string oh_no = "oh_no";
    std::string crowd_oh = "crowd_oh";
    std::string claps = "claps";
    std::string finalclaps = "final_claps";
    std::string horsebreath = "horse_breath";
    std::string bling = "coin";
    std::string musicMixerGroup = "Music";
    std::string sfxMixerGroup = "SFX";

    void PlayBGM(bool play);
    void SetMusicVolume(float vol);
    void SetSFXVolume(float vol);
    void PlayClickSound();
    void PlayOhNoSound();
    void PlayCrowdOhNoSound();
    void PlayClapSound();
    void PlayFinalClapSound();
    void PlayBling();

    // Our own addition beside the on/off volumes: a level in decibels for each group (0 down to
    // -80), set by the settings panel's sliders and kept under keys of its own. A group sounds at
    // its on/off volume plus this level.
    void SetMusicLevel(float db);
    void SetSFXLevel(float db);
    // The decibels a group's mixer gets for a stored volume and level.
    static float mixedDb(float volume, float level);

    // Whether an audience sound is to be the horse's breathing instead, here and now.
    static bool audienceMissing();
    // The clip one of the effect calls plays now (after the substitution).
    std::string clipFor(const std::string& sound, bool audience) const;

    void onCreate() override;
    void onDestroy() override;

private:
    void playEffect(const std::string& clip, SoundSource* source);
    void applyMusic();
    void applySfx();
    static inline Ref<AudioManager> instance_;
};

} // namespace gallop::game
