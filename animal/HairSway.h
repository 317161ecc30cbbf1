// Hair that lags behind the body: each link of a chain (the tail's joints below the dock, each lock
// of the mane) carries its tip on a damped spring towards where the pose puts it, pulled a little
// by gravity and by the air the horse runs through, so the hair trails the stride, swings out in a
// turn and settles when the horse stops. It turns the links' joints after the animation has posed
// their parents; nothing the simulation reads depends on it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace gallop {

class HairSway : public Component {
    GALLOP_COMPONENT(HairSway)
public:
    struct Link {
        std::string path; // the link's joint, below this component's entity
        Vec3 tip;         // where the hair it carries ends, in the joint's own space at rest
    };
    struct Chain {
        std::vector<Link> links; // from the root outwards
        float stiffness = 80.f;  // pull towards the pose, per second squared
        float damping = 8.f;     // per second, against motion relative to the pose
        float gravity = 3.f;     // m/s² of droop
        float drag = 0.12f;      // share of the running speed blown back, per second
        float maxSwing = 70.f;   // degrees from the pose a link may swing
    };
    std::vector<Chain> chains;

    void onEnable() override;
    void onLateUpdate() override;

    // Degrees the link's joint is turned away from its pose now (tests).
    float swing(size_t chain, size_t link) const;

private:
    struct State {
        Ref<Entity> joint;
        Vec3 tip{0.f}; // world
        Vec3 velocity{0.f};
        Vec3 target{0.f}; // last frame's posed tip, for the pose's own velocity
        bool placed = false;
    };
    void step(Chain& c, std::vector<State>& s, float dt);

    std::vector<std::vector<State>> state_;
};

} // namespace gallop
