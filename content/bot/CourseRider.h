// An autopilot for a show-jumping round: it keeps the ridden horse at a canter, follows the line
// through the middle of the hurdle to jump next, and takes off where the arc of the jump peaks
// over the fence. A horse that reaches a fence off its line is circled round for another go, as
// a rider would. The ride test and the benchmarks let it hold the reins itself; the scripted player
// only asks it what to do (turn, take off, pace) and works the HUD's controls as a person would.
#pragma once

#include <vector>

#include "content/bot/Autopilot.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop {
class MAnimal;
}

namespace gallop::content {

class CourseRider : public Component, public Autopilot {
    GALLOP_COMPONENT(CourseRider)
public:
    int pace = 3;            // the speed step to ride at: 3 is the canter
    float lookAhead = 6.f;   // metres along the line ahead of the horse that it aims at
    float fullTurnAt = 25.f; // degrees of heading error that take the full turn
    bool riding = true;
    Vec2 keepWithin{26.f, 16.f}; // half the ring, x and z: detours stay this far in from the rail
    int circles = 0;             // times the horse was taken round again after a bad approach
    // Off: it only decides, and someone else works the controls from wantedTurn() and wantsJump().
    bool direct = true;

    float wantedTurn() const override { return turn_; }
    // True while the horse should be taking off now.
    bool wantsJump() const override { return jumpWanted_; }
    int wantedPace() const override { return pace; }

    // The horse being ridden: the ride manager's, else one on this entity.
    MAnimal* horse() const;

    // Holding the reins itself, the player's steering no longer reaches the horse.
    void onStart() override;
    void onFixedUpdate() override;

private:
    void steerTowards(MAnimal& a, const Vec3& point);
    void setTurn(MAnimal& a, float turn);
    void circleRound(const Vec3& at, const Vec3& centre, const Vec3& line, const Vec3& side, float along);

    Ref<Entity> jumpedAt_;     // the hurdle the last take-off was for
    std::vector<Vec3> detour_; // points to ride through before the next approach
    bool paced_ = false;
    bool wasJumping_ = false;
    bool jumpWanted_ = false;
    float turn_ = 0.f;
};

} // namespace gallop::content
