#include "game/riding/StallHold.h"

#include "animal/MAnimal.h"
#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "game/ride/GameManager.h"
#include "game/riding/SmoothFollow.h"

namespace gallop::game {

GALLOP_REGISTER(StallHold)

void StallHold::onUpdate() {
    GameManager* gm = GameManager::instance.get();
    SmoothFollow* camera = gm ? gm->getComponent<SmoothFollow>() : nullptr;
    // Without a race camera nothing would ever end the hold, so there is none.
    if (camera && !camera->enabled()) return;
    if (auto* animal = entity().getComponent<MAnimal>()) animal->lockHorizontalMovement = false;
    destroy(this);
}

} // namespace gallop::game
