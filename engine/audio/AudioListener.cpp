#include "engine/audio/AudioListener.h"

#include "engine/core/Register.h"

namespace gallop {

AudioListener* AudioListener::current() {
    if (AudioListener* l = current_.get(); l && l->isActiveAndEnabled()) return l;
    // The one in use went away: fall back to any other that is still listening.
    for (AudioListener* l : findComponents<AudioListener>())
        if (l->isActiveAndEnabled()) return (current_ = l).get();
    return nullptr;
}

void AudioListener::onEnable() {
    current_ = this;
}

void AudioListener::onDisable() {
    if (current_.get() == this) current_ = nullptr;
}

GALLOP_REGISTER(AudioListener)

} // namespace gallop
