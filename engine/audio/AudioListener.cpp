#include "engine/audio/AudioListener.h"

#include "engine/core/Register.h"
#include "engine/core/Time.h"

namespace gallop {

AudioListener* AudioListener::current() {
    if (AudioListener* l = current_.get(); l && l->isActiveAndEnabled()) return l;
    // The one in use went away: fall back to any other that is still listening. A scene with no
    // listener at all is searched once a frame, not once for every sound.
    if (lastMiss_ == Time::frameCount() && Time::frameCount() != 0) return nullptr;
    for (AudioListener* l : findComponents<AudioListener>())
        if (l->isActiveAndEnabled()) return (current_ = l).get();
    lastMiss_ = Time::frameCount();
    return nullptr;
}

void AudioListener::onEnable() {
    current_ = this;
    lastMiss_ = ~uint64_t(0);
}

void AudioListener::onDisable() {
    if (current_.get() == this) current_ = nullptr;
}

GALLOP_REGISTER(AudioListener)

} // namespace gallop
