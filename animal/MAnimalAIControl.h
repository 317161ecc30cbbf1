// The computer rider: steers an MAnimal along a navigation agent's path to a target, reports the
// arrival (event and flag), and on arrival at a waypoint with automatic next targets on, waits
// there and heads for one of its next waypoints. It sets the movement axis only; the speed step is
// left to whoever paces the horse, so a game can give its opponents their own stamina.
//
// Hooks for a game's own controller derived from this one:
//   creationStep()   once, after the controller has found its animal and agent;
//   frameStep()      at the start of every per-frame update, skipped while the horse is in the
//                    air over an obstacle (our stand-in for crossing an off-mesh link);
//   nextTargetStep() when the horse has arrived at a waypoint that names a next one and the wait
//                    before moving on has started.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace gallop {

class MAnimal;
class MWayPoint;
class NavAgent;

class MAnimalAIControl : public Component {
    GALLOP_COMPONENT(MAnimalAIControl)
public:
    Ref<Entity> target;
    bool autoNextTarget = true;
    // Arrival distance for targets that are not waypoints (a waypoint brings its own).
    float stoppingDistance = 1.5f;
    // Within this of a final target the horse eases off; 0 runs on at full pace to the end.
    float slowingDistance = 3.f;
    // The heading error at which the turn input is full.
    float steerAngle = 25.f;
    // Look ahead for low obstacles across the way and jump them.
    bool jumpObstacles = true;

    // Raised with the target entity on every arrival.
    Event<Entity*> onTargetArrived;

    MAnimalAIControl() = default;
    // A copy heads for the same target but has arrived nowhere and waits for nothing yet.
    MAnimalAIControl(const MAnimalAIControl& other);

    void setTarget(Entity* next);
    bool arrived() const { return arrived_; }
    bool waiting() const { return waiting_; }
    MAnimal* animal() const;
    NavAgent* agent() const;
    // The waypoint on the current target, if it is one.
    MWayPoint* targetWayPoint() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

protected:
    virtual void creationStep() {}
    virtual void frameStep() {}
    virtual void nextTargetStep() {}
    // True while the horse is crossing something the navigation mesh does not join (a jump).
    virtual bool crossingLink() const;

private:
    void arrive();
    void steer(MAnimal& a);
    void lookForObstacle(MAnimal& a);
    bool directWayClear(const Vec3& from, const Vec3& to) const;
    Vec3 targetPosition() const;
    float arrivalDistance() const;
    Routine waitThenGo(Ref<Entity> next, float seconds);

    Ref<MAnimal> animal_;
    Ref<NavAgent> agent_;
    bool arrived_ = false;
    bool waiting_ = false;
    Vec3 plannedFor_{0.f};
    RoutineId waitRoutine_ = 0;
    bool direct_ = false;
    float sinceDirectCheck_ = 1e9f;
};

} // namespace gallop
