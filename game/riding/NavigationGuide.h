// The show-jumping guide: travels with the horse at its own height, turns to point at the hurdle
// to take next, and drives the jump indicator: red or yellow while the horse is not lined up,
// and, once it is, growing from red through yellow to green as the horse nears the take-off point.
// On level 1 the first green freezes the ride and shows the jump tutorial. It goes when the ride
// ends.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace gallop {
class MAnimal;
class Transform;
} // namespace gallop

namespace gallop::game {

class JumpIndicator;

class NavigationGuide : public Component {
    GALLOP_COMPONENT(NavigationGuide)
public:
    Ref<Entity> rider; // the ridden horse's object
    Ref<MAnimal> animal;
    Ref<JumpIndicator> jumpIndicator;
    Vec3 targetPoint{0.f};
    static inline float directionDifference = 0.f;
    float distance = 3.5f;
    Ref<Entity> jumptutorial;
    static inline bool jumppause = false;
    static inline Ref<NavigationGuide> Instance;
    float timer = 0.f;
    // The hurdle's own axis that points back down the approach, towards a horse coming to jump
    // it: its right axis by default; fences built facing the way they are jumped use -Z.
    Vec3 approachAxis{1.f, 0.f, 0.f};

    // The hurdle to take next. The ride keeps it (the hurdles move it on); this is the same one.
    Transform* currentHurdle() const;
    void setCurrentHurdle(Transform* hurdle);

    // Take-off distance for a speed index; other indices keep the current one.
    static float takeOffDistance(int speedIndex, float current);
    // The indicator's size, 0.2 .. 1, for a guide d away from the take-off point.
    static float closeness(float d, float takeOff);
    // approachAxis in the world, for a hurdle.
    Vec3 approachOf(const Transform& hurdle) const;

    void TutorialOn();
    void Freez();

    void onCreate() override;
    void onUpdate() override;

private:
    void point(const Transform& hurdle, float dt);
    void cue(const Transform& hurdle);
};

} // namespace gallop::game
