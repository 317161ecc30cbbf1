// The frame's audio step, after the cameras have moved: every enabled SoundSource follows its
// volume, group and position. Sources sign on and off as they are enabled and disabled.
#pragma once

#include <cstddef>
#include <vector>

namespace gallop {

class SoundSource;

class AudioSystem {
public:
    static void add(SoundSource& s);
    static void remove(SoundSource& s);
    static size_t count();
    static void step();

private:
    static void ensureInstalled();
    static inline std::vector<SoundSource*> sources_; // null where one left during a step
    static inline bool installed_ = false;
    static inline bool stepping_ = false;
};

} // namespace gallop
