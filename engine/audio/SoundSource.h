// Plays one of the game's sounds from an entity: its own clip (music, a looping gallop) and any
// number of one-shots over it (at their natural pitch), routed through a mixer group, at a volume
// and pitch, and, with a spatial blend, quieter and panned by distance and direction from the
// AudioListener.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Sound.h"
#include "engine/core/Component.h"

namespace gallop {

class SoundSource : public Component {
    GALLOP_COMPONENT(SoundSource)
public:
    SoundSource() = default;
    SoundSource(const SoundSource& other);

    std::string clip;               // a name from Sounds
    std::string mixerGroup = "SFX"; // "SFX" or "Music"
    float volume = 1.f;             // 0..1
    float pitch = 1.f;              // 0.1..3; read when play() starts the clip
    bool loop = false;
    bool playOnEnable = false;
    bool mute = false;
    bool ignoreListenerPause = false; // for sounds of the pause screen itself
    float spatialBlend = 0.f;         // 0 flat (music, interface) .. 1 placed in the world
    float minDistance = 1.f;          // full volume up to here
    float maxDistance = 80.f;         // silent from here

    void play();
    void stop();
    void pause();
    void unPause();
    // True from play() until the clip ends or stop(); also while paused, and while the clip is
    // still being synthesized.
    bool isPlaying() const;
    void playOneShot(const std::string& sound, float volumeScale = 1.f);
    // A one-shot heard from `where` (a point in the world, not the source's own position), which
    // was due `late` seconds of game time before this frame's moment: it is stamped with that
    // moment, so beats raised in one frame or many keep the spacing they were due at.
    void playOneShotAt(const std::string& sound, const Vec3& where, float volumeScale = 1.f,
                       float late = 0.f);
    // What the source's volume comes to now: volume x group x distance x mute, and the pan.
    float effectiveGain(float extra = 1.f) const;
    float pan() const;
    float effectiveGainAt(const Vec3& where, float extra = 1.f) const;
    float panAt(const Vec3& where) const;

    // The audio step: start what waited for synthesis, follow volume, group and position.
    void refresh();

    void onEnable() override;
    void onDisable() override;

private:
    struct Pending {
        std::string sound;
        float scale;
        double until; // a one-shot that is late by more than this is dropped
    };
    struct Shot {
        AudioVoice voice;
        float scale;
        bool placed = false; // heard from `at` rather than from the source
        Vec3 at{0.f};
    };
    const Sound* clipSound();
    void startClip(const Sound& s);

    AudioVoice voice_;
    uint32_t voiceGeneration_ = 0; // Audio::deviceGeneration() when voice_ began
    bool waiting_ = false;         // play() asked before the clip was made
    bool paused_ = false;
    std::vector<Shot> shots_;
    std::vector<Pending> pendingShots_;
    std::unique_ptr<Sound> pitched_; // the clip resampled for `pitch`
    std::string pitchedClip_;
    float pitchedFor_ = 1.f;
};

} // namespace gallop
