// What a scripted rider wants at this moment, for the scripted player's hands to carry out on the
// touch controls: a turn (-1 full left .. 1 full right), a take-off now, and a speed step.
#pragma once

namespace gallop::content {

class Autopilot {
public:
    virtual ~Autopilot() = default;
    virtual float wantedTurn() const = 0;
    virtual bool wantsJump() const = 0;
    virtual int wantedPace() const = 0;
};

} // namespace gallop::content
