// The ears of the scene, usually on the camera: placed sounds are heard from its position and
// panned by its right-hand side. The most recently enabled listener is the one in use.
#pragma once

#include <cstdint>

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
    static inline uint64_t lastMiss_ = ~uint64_t(0); // frame of the last search that found none
};

} // namespace gallop
