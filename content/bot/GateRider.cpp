/*
 * Works out, at each fixed step, how to ride the manager's horse towards one point. target() picks
 * the point, and onFixedUpdate() turns the bearing to it into turn_ and probes ahead with two rays
 * for jump_. The horse itself is only read; the results wait in those two fields for the getters.
 */
#include "content/bot/GateRider.h"

#include <algorithm>
#include <cmath>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/ride/GameManager.h"
#include "game/ride/RandomCheckPoints.h"

namespace gallop::content {

GALLOP_REGISTER(GateRider, .property("pace", &GateRider::pace))

namespace {

MAnimal* ridden() {
    game::GameManager* gm = game::GameManager::instance.get();
    Entity* h = gm ? gm->rider.get() : nullptr;
    return h ? h->getComponent<MAnimal>() : nullptr;
}

} // namespace

// Writes out only when it returns true. A race without gates fails rather than falling back to a
// checkpoint.
bool GateRider::target(Vec3& out) const {
    const MAnimal* a = ridden();
    game::GameManager* gm = game::GameManager::instance.get();
    if (!a || !gm) return false;
    if (game::GameManager::rules().raceGates) {
        Entity* gates = gm->waypoints.get();
        // An empty parent must be ruled out first, as the modulo below would divide by zero.
        if (!gates || gates->transform().childCount() == 0) return false;
        // Each counted pass moves the count on by one, starting with the start line.
        const size_t next = size_t(a->checkpointsCrossed) % gates->transform().childCount();
        out = gates->transform().child(next)->position();
        return true;
    }
    if (const auto* cp = findComponent<game::RandomCheckPoints>()) {
        out = cp->transform().position();
        return true;
    }
    return false;
}

void GateRider::onFixedUpdate() {
    // Cleared first, so a wish to jump lasts past this step only if the probes confirm it again.
    jump_ = false;
    MAnimal* a = ridden();
    Vec3 to;
    if (!a || !target(to)) {
        turn_ = 0.f;
        return;
    }
    const Vec3 at = a->transform().position();
    const float wanted = std::atan2(to.x - at.x, to.z - at.z) * kRad2Deg;
    // With fullTurnAt at 30, an error of 15 degrees gives half a turn and anything past 30 the
    // full one.
    turn_ = std::clamp(deltaAngle(a->heading(), wanted) / fullTurnAt, -1.f, 1.f);
    // Something knee-high ahead (a log, a hedge) that the horse's chest would meet: over it.
    const Vec3 ahead = a->forward();
    // Leaves out the animal layer, so the rays cannot stop at the horse's own body.
    const uint32_t solid = ~Physics::layerBit(HorseFactory::kAnimalLayer);
    RaycastHit hit;
    // The low ray must hit and the high, longer one stay clear, so a wall is not jumped. A hit
    // within 1.5 of the ray's start is too close to ask for a take-off.
    if (a->grounded() && a->currentSpeed() > 3.f &&
        Physics::raycast(at + Vec3(0.f, 0.5f, 0.f) + ahead * 0.9f, ahead, lookFor, hit, solid) &&
        !Physics::raycast(at + Vec3(0.f, 1.8f, 0.f) + ahead * 0.9f, ahead, lookFor + 1.f, solid))
        jump_ = hit.distance > 1.5f;
}

} // namespace gallop::content
