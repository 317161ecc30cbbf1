// One hurdle of a show-jumping course: it judges its own jump while it is the hurdle to take next. A
// knock makes the jump a fault; riding through its trigger passes it, moves the course on and pays
// its coin; 0.2 s later the jump is scored, and the final hurdle completes the level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class PowerUp;

class Hurdle : public Component {
    GALLOP_COMPONENT(Hurdle)
public:
    Ref<Entity> powerUp; // the coin, shown once the hurdle before is passed
    bool isFinal = false;
    bool hadCollisions = false;
    bool itsnothudle = false; // a plain gate: never faulted, a smaller coin
    bool hurdleDone = false;
    Ref<PowerUp> PUScript;
    Ref<Hurdle> nextHurdle;

    // True while this is the hurdle the horse must take next.
    bool isCurrent() const;
    // A knock on the hurdle or one of its bars; it counts while the hurdle is current and until its
    // jump is scored.
    void recordCollision();

    void CheckState();

    void onStart() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    // Whether a collider belongs to a horse: its root object is tagged "Animal".
    static bool isHorse(const Collider& collider);

private:
    void completeLevel();
    Routine removeLater(float seconds);
};

} // namespace gallop::game
