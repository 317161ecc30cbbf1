// The speed steps of one animal (1 walk, 2 trot, 3 canter, 4 gallop for a horse): how fast each
// goes, how quickly it turns and how high it jumps from it: a jump over a fence is sized to the
// fence (JumpPlanner), up to what the pace allows.
#pragma once

#include <string>
#include <vector>

namespace gallop {

struct MSpeed {
    std::string name;
    float speed = 0;      // m/s on the flat
    float turnRate = 90;  // degrees per second with the turn axis held fully over
    float jumpHeight = 0; // metres the body rises at the top of a jump over open ground from this step
    float jumpReach = 0;  // the most it can rise from this step to clear a fence
};

class MSpeedSet {
public:
    std::vector<MSpeed> steps;

    // Walk, trot, canter and gallop, with the gallop held a little under a racehorse's so that
    // the courses stay ridable.
    static MSpeedSet horse();

    int count() const { return static_cast<int>(steps.size()); }
    int clampIndex(int index) const;
    // The step of a speed index counted from 1; the nearest one for an index out of range.
    const MSpeed& step(int index) const;
};

} // namespace gallop
