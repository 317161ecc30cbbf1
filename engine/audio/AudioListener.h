// The ears of the scene, usually on the camera: placed sounds are heard from its position and
// panned by its right-hand side. The most recently enabled listener is the one in use.
#pragma once

#include "engine/core/Component.h"

namespace gallop {

class AudioListener : public Component {
    GALLOP_COMPONENT(AudioListener)
public:
    static AudioListener* current();

    void onEnable() override;
    void onDisable() override;

private:
    static inline Ref<AudioListener> current_;
};

} // namespace gallop
