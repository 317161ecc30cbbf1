#include "engine/audio/AudioListener.h"

#include "engine/core/ComponentList.h"
#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Viewpoint.h"

namespace gallop {
namespace {

ComponentList<AudioListener>& listeners() {
    static auto* list = new ComponentList<AudioListener>(); // never destroyed: listeners may go at exit
    return *list;
}

} // namespace

AudioListener* AudioListener::current() {
    return listeners().newest();
}

const Transform* AudioListener::ears() {
    if (const AudioListener* l = current()) return &l->transform();
    const Component* view = Viewpoint::main();
    return view ? &view->transform() : nullptr;
}

void AudioListener::onEnable() {
    // Enabled again, it is the newest once more.
    listeners().remove(*this);
    listeners().add(*this);
}

void AudioListener::onDisable() {
    listeners().remove(*this);
}

GALLOP_REGISTER(AudioListener)

} // namespace gallop
