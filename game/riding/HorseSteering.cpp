#include "game/riding/HorseSteering.h"

#include <algorithm>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/ride/GameManager.h"
#include "game/riding/SharedVector2.h"

namespace gallop::game {

GALLOP_REGISTER(HorseSteering, .property("lookAhead", &HorseSteering::lookAhead)
                                   .property("lookAheadPerSpeed", &HorseSteering::lookAheadPerSpeed)
                                   .property("stopShort", &HorseSteering::stopShort))

namespace {

// Anything solid but horses: the horse's own capsule must not count as the way being blocked.
constexpr uint32_t kObstacles = ~Physics::layerBit(HorseFactory::kAnimalLayer);

// Where the horse's chest is, ahead of its middle.
constexpr float kChestAhead = 0.8f;

// Free distance from the horse's chest along a heading, up to `reach`. Every look starts at the
// chest, which stands inside the rail the horse walks along: a look to the side from a point
// beside the horse would start beyond a rail it is brushing and never see it.
float clearance(const MAnimal& horse, float yawDegrees, float reach) {
    const Vec3 dir = eulerDegrees(0.f, yawDegrees, 0.f) * Vec3(0.f, 0.f, 1.f);
    const Vec3 from = horse.transform().position() + Vec3(0.f, 1.f, 0.f) + horse.forward() * kChestAhead;
    RaycastHit hit;
    return Physics::raycast(from, dir, reach, hit, kObstacles) ? hit.distance : reach;
}

} // namespace

float HorseSteering::rideOutTurn(const MAnimal& horse) {
    const float yaw = horse.heading();
    const float look = lookAhead + lookAheadPerSpeed * horse.currentSpeed();
    const float ahead = clearance(horse, yaw, look * 2.f);
    // Once begun, a turn goes on until the way is well clear, or the horse would edge along
    // the rail one small turn at a time and end up brushing it.
    if (turningAway_ != 0.f && ahead >= look * 1.5f) turningAway_ = 0.f;
    if (turningAway_ == 0.f && ahead < look) {
        // Towards the side with more room, as a horse left to itself would.
        const float left = clearance(horse, yaw - 45.f, look * 1.5f);
        const float right = clearance(horse, yaw + 45.f, look * 1.5f);
        turningAway_ = right >= left ? 1.f : -1.f;
    }
    if (turningAway_ != 0.f) return turningAway_;
    // Walking along a rail: keep a stride off it.
    const float sideRoom = 1.5f;
    if (clearance(horse, yaw - 90.f, sideRoom) < sideRoom) return 0.4f;
    if (clearance(horse, yaw + 90.f, sideRoom) < sideRoom) return -0.4f;
    return 0.f;
}

bool HorseSteering::rideOutHold(const MAnimal& horse) const {
    // Still cantering, it needs its stopping distance on top.
    const float v = horse.currentSpeed();
    const float need = stopShort + v * v / (2.f * std::max(horse.deceleration, 0.1f));
    return clearance(horse, horse.heading(), need) < need;
}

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
    if (!horse) return;
    horse->movementAxis = a->Value;
    // Once the ride has ended the horse walks on by itself, from the end on and not only once the
    // result is taken seconds later: nobody steers it away from the rail.
    const GameManager* gm = GameManager::instance.get();
    if (gm && (gm->rideEnded() || gm->isGameOver)) {
        horse->movementAxis.x = rideOutTurn(*horse);
        if (rideOutHold(*horse)) horse->movementAxis.y = 0.f;
    } else {
        turningAway_ = 0.f;
    }
}

} // namespace gallop::game
