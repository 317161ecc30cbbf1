// The ears of the scene, usually on the camera: placed sounds are heard from its position and
// panned by its right-hand side. The most recently enabled listener is the one in use; a scene with
// none hears from its main camera.
#pragma once

#include "engine/core/Component.h"

namespace gallop {

class Transform;

class AudioListener : public Component {
    GALLOP_COMPONENT(AudioListener)
public:
    static AudioListener* current();
    // Where placed sounds are heard from: the listener in use, else the main camera; null when
    // there is neither.
    static const Transform* ears();

    void onEnable() override;
    void onDisable() override;
};

} // namespace gallop
