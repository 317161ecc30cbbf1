// A waypoint of the lap race track: the computer horses' navigation target (the package's
// waypoint) and, through its trigger volume, the race's judge. The player's horse is counted at
// each waypoint it passes in riding order from the start line, and the race is decided the moment
// that count reaches the waypoint budget: a win only when strictly ahead of both opponents. Laps
// are counted at the start line and the last waypoint; they decide when the finish marker on the
// finishing waypoint comes up. The computer horses raise the lap number when they lead, but their
// waypoints are counted by their own controller (RaceOpponent).
#pragma once

#include "animal/MWayPoint.h"
#include "engine/core/Entity.h"

namespace gallop {
class Collider;
class MAnimal;
} // namespace gallop

namespace gallop::game {

class RaceOpponent;

class RaceWayPoint : public MWayPoint {
    GALLOP_COMPONENT(RaceWayPoint)
public:
    bool StartingPoint = false;
    bool lastPoint = false;
    // Set for a while after a counted pass of the player, so that the horse's other colliders
    // and a dither on the line are not counted again. Authored set, the waypoint never counts.
    bool middleTrigger = false;
    // The lap the race leader is on: raised by the first horse to begin each lap.
    static inline int laps = 0;
    // Hidden when the first horse arrives here; optional.
    Ref<Entity> Blocker;

    static constexpr int kLapLength = 12;
    // The holds after a counted lap-line pass and a counted player pass, and the waits before a
    // lap-end finish marker shows and before a lost race is failed.
    static constexpr float kLapHold = 1.f;
    static constexpr float kCountHold = 3.f;
    static constexpr float kLapEndMarkerDelay = 3.f;
    static constexpr float kFailDelay = 2.5f;
    // Seconds from the winning pass to the complete panel: the clap and the win banner get a
    // little longer than the 2.5 s a lost race gives its fail banner.
    static constexpr int kWinDelay = 3;

    // Decides the race when HORSE (any part of the player's horse) has just been counted.
    void positioncheck(Entity* horse);
    // Shows the marker on the last waypoint of the lap; called by name.
    void DelayFinishLine();
    Routine TrigUndone(Entity* horse);
    Routine MiddleTrigUndone();

    void onStart() override;
    void onTriggerEnter(Collider& other) override;

private:
    void opponentPass(Entity& part, RaceOpponent& opponent);
    void playerPass(Entity& part, MAnimal& horse);
    // This waypoint's place in riding order on the ride manager's track; -1 when not on it.
    int trackIndex() const;
    void showPlayerMarker(int completedLaps);
    void showOpponentMarker();
    static void showMarker(int waypoint);
};

} // namespace gallop::game
