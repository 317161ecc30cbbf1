// Hands the published steering axis to the ridden horse: turn and forward go into the animal
// controller's movement input every frame, so the horse stands until the ride starts publishing
// and then moves at its speed step. How fast that step is stays with the pace buttons and keys.
// After the ride the horse walks on alone, turns aside from whatever is ahead of it and stops
// short of what it cannot turn from in time.
// Runs late in the frame so it has the last word over anything that set the turn directly.
#pragma once

#include "engine/core/Component.h"

namespace gallop {
class MAnimal;
}

namespace gallop::game {

class SharedVector2;

class HorseSteering : public Component {
    GALLOP_COMPONENT(HorseSteering)
public:
    Ref<SharedVector2> axis;
    // The horse steered; the ride manager's ridden horse when not set.
    Ref<MAnimal> animal;
    // After the ride: metres of free way ahead under which the horse turns aside, and more for
    // every metre a second it still goes, since it may still be cantering when the ride ends.
    float lookAhead = 4.f;
    float lookAheadPerSpeed = 0.6f;
    // After the ride: with less free way than this ahead of its chest, and its stopping distance,
    // it stands, turning, instead of walking on.
    float stopShort = 1.2f;

    void onLateUpdate() override;

    // The turn the horse takes on its own after the ride: 0 with the way clear, else towards more room.
    float rideOutTurn(const MAnimal& horse);
    // Whether the way ahead is too short to walk on: the horse stands and turns where it is.
    bool rideOutHold(const MAnimal& horse) const;

private:
    bool missingLogged_ = false;
    float turningAway_ = 0.f; // the side of a turn away from an obstacle, until the way is clear
};

} // namespace gallop::game
