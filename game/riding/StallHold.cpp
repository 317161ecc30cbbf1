#include "content/prefabs/StallHold.h"

#include "animal/MAnimal.h"
#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "game/ride/GameManager.h"
#include "game/riding/SmoothFollow.h"

namespace gallop::content {

GALLOP_REGISTER(StallHold)

void StallHold::onUpdate() {
    game::GameManager* gm = game::GameManager::instance.get();
    game::SmoothFollow* camera = gm ? gm->getComponent<game::SmoothFollow>() : nullptr;
    // Without a race camera nothing would ever end the hold, so there is none.
    if (camera && !camera->enabled()) return;
    if (auto* animal = entity().getComponent<MAnimal>()) animal->lockHorizontalMovement = false;
    destroy(this);
}

} // namespace gallop::content
