/*
 * Checks on each update whether the object has come within the current marker's distance, steps to
 * the next marker if so, and ends the ride once there is none.
 */
#include "game/riding/JAIHorse.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "game/ride/GameManager.h"
#include "game/riding/JWayPoint.h"

namespace gallop::game {

GALLOP_REGISTER(JAIHorse)

void JAIHorse::onUpdate() {
    JWayPoint* target = wayPoint.get();
    if (!target) {
        // The manager runs the completion, so it goes on once this component is gone.
        if (GameManager* gm = GameManager::instance.get())
            gm->endRide(RideEnd::trailEnd());
        else
            Log::error("JAIHorse on '", entity().name(), "': no ride manager to complete the level");
        setEnabled(false);
        destroy(this);
        return;
    }
    if (glm::distance(transform().position(), target->transform().position()) >= target->stopingDistance)
        return;
    Entity* after = target->next.get();
    // A next entity without a JWayPoint also leaves this null, so the ride ends on the following
    // update.
    wayPoint = after ? after->getComponent<JWayPoint>() : nullptr;
}

} // namespace gallop::game
