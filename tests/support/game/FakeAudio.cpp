/*
 * Registers the recording audio manager under the method names callers use, builds one ready for a
 * ride, and counts effects from its log.
 */
#include "tests/support/game/FakeAudio.h"

#include <algorithm>

#include "engine/core/Register.h"

namespace gallop::game::test {

GALLOP_REGISTER(AudioManager, .method("PlayOhNoSound", &AudioManager::PlayOhNoSound)
                                  .method("PlayCrowdOhNoSound", &AudioManager::PlayCrowdOhNoSound)
                                  .method("PlayClapSound", &AudioManager::PlayClapSound)
                                  .method("PlayFinalClapSound", &AudioManager::PlayFinalClapSound)
                                  .method("PlayBling", &AudioManager::PlayBling))

int AudioManager::count(const std::string& sound) const {
    // Compares full names and keeps repeats: two PlayClapSound calls and one PlayFinalClapSound
    // give 2 for "PlayClapSound".
    return int(std::count(played.begin(), played.end(), sound));
}

AudioManager* AudioManager::create() {
    auto* audio = Entity::create("AudioManager")->addComponent<AudioManager>();
    // The source sits on a child object, so the music belongs under the manager in the entity
    // tree.
    audio->bgmSource = Entity::create("Music", &audio->entity())->addComponent<SoundSource>();
    audio->bgmSource->mixerGroup = "Music";
    return audio;
}

} // namespace gallop::game::test
