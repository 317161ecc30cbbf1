// Mixes weighted samples of several clips into one pose per animated property: vectors by
// weighted sum, rotations by successive slerp, the active flag from the heaviest sample. Weight
// that no clip claims falls back to the property's rest value, so a track that only the
// fading-out clip animates eases home instead of freezing where it was.
#pragma once

#include <vector>

#include "engine/anim/Clip.h"

namespace gallop {

class PoseBlender {
public:
    void resize(size_t slots);
    void begin();
    void add(size_t slot, TrackTarget target, const Vec4& value, float weight);
    // The blended value of a slot touched since begin(); false when nothing touched it.
    bool result(size_t slot, TrackTarget target, const Vec4& rest, Vec4& out) const;

private:
    struct Acc {
        float weight = 0.f;
        Vec4 sum{0.f};
        float heaviest = -1.f;
    };
    std::vector<Acc> acc_;
};

} // namespace gallop
