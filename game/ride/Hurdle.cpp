/*
 * Scores one hurdle in two stages joined by a delayed call. The horse's entry into the trigger
 * latches hurdleDone, hands the current-hurdle link to the next hurdle and pays the coin;
 * CheckState then turns the knocks gathered in hadCollisions into a sound and the ride manager's
 * counts. The name "CheckState" must match in callLater and isCalling, because the pending call is
 * what keeps late knocks counting.
 */
#include "game/ride/Hurdle.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "game/ride/GameManager.h"
#include "game/ride/PowerUp.h"
#include "game/ride/RideLinks.h"

namespace gallop::game {

GALLOP_REGISTER(Hurdle, .method("CheckState", &Hurdle::CheckState)
                            .property("isFinal", &Hurdle::isFinal)
                            .property("hadCollisions", &Hurdle::hadCollisions)
                            .property("itsnothudle", &Hurdle::itsnothudle)
                            .property("hurdleDone", &Hurdle::hurdleDone))

bool Hurdle::isHorse(const Collider& collider) {
    return collider.entity().transform().root().entity().compareTag("Animal");
}

bool Hurdle::isCurrent() const {
    // With no current hurdle the link is null and matches no hurdle.
    return RideLinks::currentHurdle() == &transform();
}

void Hurdle::onStart() {
    PUScript = entity().getComponentInChildren<PowerUp>();
    if (itsnothudle)
        if (auto* mesh = getComponent<MeshCollider>()) mesh->setEnabled(false);
}

void Hurdle::recordCollision() {
    // Passing the trigger moves the course on at once, but the jump is judged 0.2 s later: a bar
    // still falling in that time is this hurdle's fault, not the next one's.
    const bool judging = isCurrent() || (hurdleDone && isCalling("CheckState"));
    if (!itsnothudle && judging) hadCollisions = true;
}

void Hurdle::onCollisionEnter(const Collision&) {
    recordCollision();
}

void Hurdle::onTriggerEnter(Collider& other) {
    // A hurdle with no next one stays current after it is passed, so there only hurdleDone stops a
    // second entry from scoring again.
    if (!isHorse(other) || hurdleDone || !isCurrent()) return;
    hurdleDone = true;
    callLater("CheckState", 0.2f);
    if (Hurdle* next = nextHurdle.get()) {
        RideLinks::setCurrentHurdle(&next->transform());
        if (Entity* coin = next->powerUp.get()) coin->setActive(true);
    }
    // The reference from onStart can be empty by now, so the children are searched once more; if
    // that finds nothing, no coin is paid.
    PowerUp* coin = PUScript.get();
    if (!coin) {
        coin = entity().getComponentInChildren<PowerUp>();
        PUScript = coin;
    }
    if (coin && !coin->DonePickup) coin->Pickup();
    if (Entity* own = powerUp.get()) own->setActive(false);
}

void Hurdle::CheckState() {
    GameManager* gm = GameManager::instance.get();
    if (hadCollisions) {
        // The upper end of the range is excluded, so the draw is 0 or 1.
        RideLinks::playSound(Random::range(0, 2) == 1 ? "PlayCrowdOhNoSound" : "PlayOhNoSound");
        if (gm) ++gm->penalties;
        // A faulted hurdle stops reacting; the final one lives on long enough to end the level.
        if (isFinal)
            startRoutine(removeLater(2.5f));
        else
            destroy(this);
    } else if (itsnothudle) {
        RideLinks::playSound("PlayBling");
    } else if (!isFinal) {
        // The final hurdle plays nothing here, as clearRound names its own clap.
        RideLinks::playSound("PlayClapSound");
    }
    if (!gm) {
        Log::error("Hurdle '", entity().name(), "': no ride manager to score the jump");
        return;
    }
    // A faulted jump is crossed too: one knocked hurdle adds 1 to penalties and 1 here.
    ++gm->hurdlesCrossed;
    // With FailDone set, the last jump is still counted but no longer completes the level.
    if (!isFinal || gm->FailDone) return;
    completeLevel();
}

void Hurdle::completeLevel() {
    // Relies on CheckState having returned already when there is no manager.
    GameManager::instance->endRide(RideEnd::clearRound());
}

Routine Hurdle::removeLater(float seconds) {
    co_await Seconds{seconds};
    destroy(this);
}

} // namespace gallop::game
