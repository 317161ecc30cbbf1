#include "engine/audio/AudioSystem.h"

#include "engine/audio/SoundSource.h"

namespace gallop {

FrameSystem<SoundSource>& AudioSystem::sources() {
    // Never destroyed: sources may sign off during static destruction at exit.
    static auto* system =
        new FrameSystem<SoundSource>(Phase::Render, "audio", [](SoundSource& s) { s.refresh(); });
    return *system;
}

} // namespace gallop
