/*
 * Supplies a horse's four speed steps and looks steps up by an index counted from 1.
 */
#include "animal/MSpeedSet.h"

#include <algorithm>

namespace gallop {

MSpeedSet MSpeedSet::horse() {
    MSpeedSet set;
    set.steps = {
        {"Walk", 1.7f, 90.f, 0.2f, 0.3f},
        {"Trot", 3.6f, 80.f, 0.3f, 0.5f},
        {"Canter", 6.5f, 70.f, 0.4f, 1.2f},
        {"Gallop", 11.f, 60.f, 0.4f, 1.3f},
    };
    return set;
}

int MSpeedSet::clampIndex(int index) const {
    // The empty case returns first because std::clamp needs its lower bound, 1, not to exceed
    // count().
    return steps.empty() ? 0 : std::clamp(index, 1, count());
}

const MSpeed& MSpeedSet::step(int index) const {
    static const MSpeed none{"None", 0.f, 0.f, 0.f, 0.f};
    if (steps.empty()) return none;
    // With four steps, index 9 gives steps[3] and index 0 gives steps[0].
    return steps[static_cast<size_t>(clampIndex(index) - 1)];
}

} // namespace gallop
