#include "game/ride/PowerUp.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "game/ride/GameManager.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RideLinks.h"

namespace gallop::game {

GALLOP_REGISTER(PowerUp, .method("Pickup", &PowerUp::Pickup).property("DonePickup", &PowerUp::DonePickup))

void PowerUp::onStart() {
    hurdleScript = entity().getComponentInParent<Hurdle>();
}

void PowerUp::onTriggerEnter(Collider& other) {
    Entity* parent = entity().parent();
    if (!parent || RideLinks::currentHurdle() != &parent->transform() || !Hurdle::isHorse(other)) return;
    Pickup();
}

void PowerUp::Pickup() {
    // Two colliders of one horse can enter in the same step; the coin pays once.
    if (DonePickup) return;
    DonePickup = true;
    // The hurdle can pay a coin that was shown in this very frame, before it started.
    if (!hurdleScript) hurdleScript = entity().getComponentInParent<Hurdle>();
    const Hurdle* h = hurdleScript.get();
    if (GameManager* gm = GameManager::instance.get())
        gm->collectedCash += h && h->itsnothudle ? gateCoin : hurdleCoin;
    else
        Log::error("PowerUp '", entity().name(), "': no ride manager to pay into");
    if (Entity* effect = pickupEffect.get()) spawn(*effect, transform().position(), transform().rotation());
    destroy(&entity());
}

} // namespace gallop::game
