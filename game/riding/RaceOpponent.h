// A computer horse of the lap race and of free roam: the package's computer rider with a pace of
// its own and the record the race waypoints keep. The pace comes from a stamina that fills below
// the top gait and drains at it: after an easy spell the horse steps up a gait, and once out of
// breath it drops one, so opponents surge and fade instead of holding one speed. In free roam the
// stamina ceiling grows with the free-roam time the player has earned.
#pragma once

#include "animal/MAnimalAIControl.h"

namespace gallop::game {

class RaceOpponent : public MAnimalAIControl {
    GALLOP_COMPONENT(RaceOpponent)
public:
    // The race record; the waypoints read and write it (see RaceWayPoint).
    int lapComp = 0;
    bool TrigDone = false;
    // Seconds of easy running left before the next step up; runs down only below the top gait.
    float SpeedChangeTime = 8.f;
    float MaxStamina = 5.f;
    // Waypoints reached, counted as the horse moves on from each one.
    int checkpointsCrossed = 0;
    float Stamina = 0.f;

    // Gaits 1 to 3 are the easy ones the horse recovers in; from 4 up it runs out of breath.
    static constexpr int kTopGait = 4;

protected:
    void creationStep() override;
    void frameStep() override;
    void nextTargetStep() override;
};

} // namespace gallop::game
