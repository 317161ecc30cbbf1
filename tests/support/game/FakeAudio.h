// Stands in for the shared audio manager, which the ride reaches by class name: writes down the
// effects it is asked to play, and holds a music source on the music group as the real one does.
// Only programs without the real audio manager link it.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game::test {

class AudioManager : public Component {
    GALLOP_COMPONENT(AudioManager)
public:
    std::vector<std::string> played;
    Ref<SoundSource> bgmSource;
    void PlayOhNoSound() { played.push_back("PlayOhNoSound"); }
    void PlayCrowdOhNoSound() { played.push_back("PlayCrowdOhNoSound"); }
    void PlayClapSound() { played.push_back("PlayClapSound"); }
    void PlayFinalClapSound() { played.push_back("PlayFinalClapSound"); }
    void PlayBling() { played.push_back("PlayBling"); }
    int count(const std::string& sound) const;

    // On a new "AudioManager" object, with its music source.
    static AudioManager* create();
};

} // namespace gallop::game::test
