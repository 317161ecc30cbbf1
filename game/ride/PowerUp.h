// A hurdle's coin: it pays into the ride's cash once, when the horse takes it or passes its hurdle,
// leaves its pickup effect behind and disappears.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class Hurdle;

class PowerUp : public Component {
    GALLOP_COMPONENT(PowerUp)
public:
    bool DonePickup = false;
    Ref<Entity> pickupEffect; // spawned where the coin is taken
    Ref<Hurdle> hurdleScript; // the hurdle on this object or its nearest ancestor

    static constexpr int hurdleCoin = 100;
    static constexpr int gateCoin = 50;

    void Pickup();

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace gallop::game
