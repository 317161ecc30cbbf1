// The animal controller: moves a horse from a movement axis (x turn, y forward) at the speed of its
// current speed step, with sprint, jumps, ground following and a lock that holds it in place.
// The steering (player keys, the game's wheel, the computer rider) only sets the axis and asks for
// speed steps; everything that moves the horse happens here, in the fixed step.
#pragma once

#include <cstdint>
#include <vector>

#include "animal/HorseGait.h"
#include "animal/MSpeedSet.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace gallop {

class Collider;
class RigidBody;
struct JumpProfile;

class MAnimal : public Component {
    GALLOP_COMPONENT(MAnimal)
public:
    MSpeedSet speedSet = MSpeedSet::horse();
    int startSpeedIndex = 1;
    float sprintFactor = 1.3f;
    float acceleration = 5.f;   // m/s per second towards a faster target
    float deceleration = 8.f;   // and towards a slower one
    float standTurnRate = 60.f; // degrees per second when turning on the spot
    float airTurnFactor = 0.2f; // share of the turn rate left in the air
    float gravity = 9.81f;
    // Ground ray casts start this far above the hooves and reach this far below them.
    float groundProbeUp = 1.f;
    float groundProbeDown = 1.5f;
    float groundFollowRate = 12.f; // how quickly the hooves settle onto the ground (per second)
    // Layers the ground ray casts see. Ground higher than this above the hooves is not ground but
    // something to jump over (a pole) or run into.
    uint32_t groundMask = 0xffffffffu;
    float maxStepUp = 0.3f;
    // What the horse's body keeps clear of: every solid collider on these layers. Scenery stops it
    // or turns it along; a loose body ahead (a knocked pole) is shoved on to where the body meets
    // it in this step, so the contact is a knock and not an overlap. The body is every solid
    // collider of the horse.
    uint32_t solidMask = 0xffffffffu;
    // The legs' collider, solid only while the horse is on the ground: they fold up over a fence.
    // It walks over the ground rather than running into it.
    Ref<Collider> legs;
    // How far the legs swing out at the canter and the gallop, longer than `legs`: solid only on the
    // ground at those gaits, and only where it has room to be. In a jump's last stride the horse
    // gathers its legs under it to take off, so it is folded then, and a jump is planned without it.
    Ref<Collider> legReach;

    // x = turn (-1 left .. 1 right), y = forward (0 stands, 1 moves at the step's speed).
    Vec2 movementAxis{0.f};
    // While set the horse neither moves nor turns: a race start holds it at the gate.
    bool lockHorizontalMovement = false;

    // A race's record of this horse, kept here for the game's waypoints to read and write; the
    // controller itself never looks at it. Laps completed, waypoints passed, and a short hold set
    // while a lap-line pass was just counted (a horse has several colliders).
    int lapComp = 0;
    int checkpointsCrossed = 0;
    bool TrigDone = false;

    Event<int> onSpeedChange; // the new speed index
    Event<> onJumpStart;
    Event<> onLand;

    // The current speed step, 1 .. the size of the speed set.
    int speedIndex() const { return speedIndex_; }
    virtual void setSpeedIndex(int index);
    void speedUp() { setSpeedIndex(speedIndex_ + 1); }
    void speedDown() { setSpeedIndex(speedIndex_ - 1); }
    const MSpeed& currentStep() const { return speedSet.step(speedIndex_); }

    // The sprint switch; the horse is sprinting while it is on and the horse moves forward.
    bool sprint() const { return sprint_; }
    virtual void setSprint(bool on);
    bool isSprinting() const;

    // Asks for a jump when on the ground and free to move; false otherwise. The horse sizes the
    // jump to the fence ahead and, asked early, canters on to the best take-off point within its
    // last stride; with nothing ahead it takes off at once.
    virtual bool jump();
    // Asked to jump and not yet off the ground.
    bool jumpPending() const { return pendingTakeOff_ >= 0.f; }
    bool jumping() const { return jumping_; }
    bool grounded() const { return grounded_; }
    // Seconds since take-off and the length of the whole arc, for the jump's animation.
    float airTime() const { return airTime_; }
    float jumpDuration() const { return jumpDuration_; }
    // How far the horse is above where it left the ground, while in the air; 0 on the ground.
    float jumpRise() const;

    // Horizontal speed the horse is moving at and the one it is heading for, in m/s.
    float currentSpeed() const { return speed_; }
    float targetSpeed() const;
    HorseGait gait() const;
    // Heading in degrees about the up axis, 0 along +Z, growing to the right.
    float heading() const { return yaw_; }
    void setHeading(float degrees);
    Vec3 velocity() const;
    Vec3 forward() const;

    // The rigid body the horse moves through, when its entity has one; the transform otherwise.
    RigidBody* body() const;

    void onCreate() override;
    void onFixedUpdate() override;

protected:
    // The height of the ground under `at` (world space); false where there is none. Ray casts down
    // through the physics world, skipping this horse's own colliders and other horses.
    virtual bool probeGround(const Vec3& at, float& height) const;

private:
    void integrate(float dt);
    void followGround(float dt, Vec3& velocity);
    void applyMotion(const Vec3& velocity, float dt);
    // The velocity that takes the body this step as far along V as it can go without entering
    // scenery, sliding along what it meets, after first leaving whatever it stands in.
    Vec3 keepClear(const Vec3& v, float dt);
    const std::vector<Ref<Collider>>& bodyShapes();
    // False when turning to HEADING would swing the body into scenery it is clear of now.
    bool turnFits(float heading);
    void setLegsSolid(bool on);
    bool isLegs(const Collider* c) const;
    // Makes the legs' reach solid when the gait swings them out and there is room for it, and
    // folds it otherwise.
    void fitLegReach();
    bool jammed(const RigidBody& body) const;
    // A speed step's figure at SPEED, between the steps around it.
    float perPace(float speed, float MSpeed::*field) const;
    void takeOff();
    // Metres to the best take-off point for the fence ahead within WITHIN; -1 with none in sight.
    float planTakeOff(float within);
    // What the body would have to clear REACH metres out along the heading turned by TURN degrees.
    JumpProfile scanAhead(float reach, float turn = 0.f);
    // Metres the horse covers in one stride at its pace.
    float strideLength() const;

    int speedIndex_ = 1;
    bool sprint_ = false;
    float speed_ = 0;
    float yaw_ = 0;
    float verticalSpeed_ = 0;
    bool grounded_ = true;
    bool jumping_ = false;
    float airTime_ = 0;
    float jumpDuration_ = 0;
    float takeoffHeight_ = 0;
    float pendingTakeOff_ = -1.f; // metres left of the last stride; < 0 when not asked
    Vec3 lastVelocity_{0.f};
    Ref<RigidBody> body_;
    std::vector<Ref<Collider>> bodyShapes_; // the body's solid colliders, found at the first step
    struct Shove {
        Ref<RigidBody> body;
        Vec3 velocity;
    };
    std::vector<Shove> shovedLastStep_;
    bool shapesFound_ = false;
};

} // namespace gallop
