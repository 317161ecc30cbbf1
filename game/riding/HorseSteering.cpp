#include "game/riding/HorseSteering.h"

#include "animal/MAnimal.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "game/ride/GameManager.h"
#include "game/riding/SharedVector2.h"

namespace gallop::game {

GALLOP_REGISTER(HorseSteering)

void HorseSteering::onLateUpdate() {
    const SharedVector2* a = axis.get();
    if (!a) {
        if (!missingLogged_) Log::error("horse steering on '", entity().name(), "' has no axis to read");
        missingLogged_ = true;
        return;
    }
    MAnimal* horse = animal.get();
    if (!horse) {
        GameManager* gm = GameManager::instance.get();
        Entity* ridden = gm ? gm->rider.get() : nullptr;
        horse = ridden ? ridden->getComponent<MAnimal>() : nullptr;
    }
    if (horse) horse->movementAxis = a->Value;
}

} // namespace gallop::game
