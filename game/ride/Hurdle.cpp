#include "game/ride/Hurdle.h"

#include "animal/MAnimal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "game/ride/GameManager.h"
#include "game/ride/PowerUp.h"
#include "game/ride/RideDisplay.h"
#include "game/ride/RideLinks.h"
#include "game/ride/RideSelection.h"

namespace gallop::game {

GALLOP_REGISTER(Hurdle, .method("CheckState", &Hurdle::CheckState)
                            .method("Walk", &Hurdle::Walk)
                            .method("winNoti", &Hurdle::winNoti)
                            .property("isFinal", &Hurdle::isFinal)
                            .property("hadCollisions", &Hurdle::hadCollisions)
                            .property("itsnothudle", &Hurdle::itsnothudle)
                            .property("hurdleDone", &Hurdle::hurdleDone))

bool Hurdle::isHorse(const Collider& collider) {
    return collider.entity().transform().root().entity().compareTag("Animal");
}

bool Hurdle::isCurrent() const {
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
    if (!isHorse(other) || hurdleDone || !isCurrent()) return;
    hurdleDone = true;
    callLater("CheckState", 0.2f);
    if (Hurdle* next = nextHurdle.get()) {
        RideLinks::setCurrentHurdle(&next->transform());
        if (Entity* coin = next->powerUp.get()) coin->setActive(true);
    }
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
        RideLinks::playSound("PlayClapSound");
    }
    if (!gm) {
        Log::error("Hurdle '", entity().name(), "': no ride manager to score the jump");
        return;
    }
    ++gm->hurdlesCrossed;
    if (!isFinal || gm->FailDone) return;
    completeLevel();
}

void Hurdle::completeLevel() {
    GameManager& gm = *GameManager::instance;
    gm.finished = true;
    RideLinks::playSound("PlayFinalClapSound");
    gm.startRoutine("SetLevelComplete", 5);
    callLater("winNoti", 1.5f);
    if (RideDisplay* d = RideDisplay::find())
        if (Entity* buttons = d->ridingButtons()) buttons->setActive(false);
    callLater("Walk", 0.5f);
    startRoutine(gm.walkfunc());
    RideLinks::Finishednow = true;
}

Routine Hurdle::removeLater(float seconds) {
    co_await Seconds{seconds};
    destroy(this);
}

void Hurdle::Walk() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    const int i = RideSelection::horseIndex;
    Entity* horse = i >= 0 && size_t(i) < gm->horses.size() ? gm->horses[size_t(i)].get() : nullptr;
    auto* animal = horse ? horse->getComponent<MAnimal>() : nullptr;
    if (!animal) return;
    for (int n = 0; n < 3; ++n) animal->speedDown();
}

void Hurdle::winNoti() {
    RideDisplay* d = RideDisplay::find();
    if (!d) return;
    Entity* fail = d->failImage();
    if (fail && fail->activeInHierarchy()) return;
    if (Entity* win = d->winImage()) win->setActive(true);
}

} // namespace gallop::game
