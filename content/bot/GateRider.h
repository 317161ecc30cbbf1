// An autopilot for the race and free roam: it gallops for a point, the next gate of the lap
// (by the gates the horse has been counted through) or the free-roam checkpoint, and takes off
// when something low stands in its way. It only decides; the scripted player works the controls.
#pragma once

#include "content/bot/Autopilot.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop {
class MAnimal;
}

namespace gallop::content {

class GateRider : public Component, public Autopilot {
    GALLOP_COMPONENT(GateRider)
public:
    int pace = 4;          // the gallop
    float fullTurnAt = 30; // degrees of heading error that take the full turn
    float lookFor = 5.f;   // metres ahead in which an obstacle is jumped

    float wantedTurn() const override { return turn_; }
    bool wantsJump() const override { return jump_; }
    int wantedPace() const override { return pace; }

    // Where the horse is heading: the next gate in a race, the checkpoint in free roam.
    bool target(Vec3& out) const;
    void onFixedUpdate() override;

private:
    float turn_ = 0.f;
    bool jump_ = false;
};

} // namespace gallop::content
