// The frame's audio step, after the cameras have moved: every enabled SoundSource follows its
// volume, group and position. Sources sign on and off as they are enabled and disabled.
#pragma once

#include "engine/core/FrameSystem.h"

namespace gallop {

class SoundSource;

class AudioSystem {
public:
    static FrameSystem<SoundSource>& sources();
};

} // namespace gallop
