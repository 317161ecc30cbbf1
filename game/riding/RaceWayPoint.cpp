#include "game/riding/RaceWayPoint.h"

#include "animal/MAnimal.h"
#include "animal/MAnimalAIControl.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "game/ride/GameManager.h"
#include "game/riding/RaceOpponent.h"

namespace gallop::game {

GALLOP_REGISTER(RaceWayPoint, .base<MWayPoint>()
                                  .method("positioncheck", &RaceWayPoint::positioncheck)
                                  .method("DelayFinishLine", &RaceWayPoint::DelayFinishLine)
                                  .routine("TrigUndone", &RaceWayPoint::TrigUndone)
                                  .routine("MiddleTrigUndone", &RaceWayPoint::MiddleTrigUndone)
                                  .property("StartingPoint", &RaceWayPoint::StartingPoint)
                                  .property("lastPoint", &RaceWayPoint::lastPoint)
                                  .property("middleTrigger", &RaceWayPoint::middleTrigger)
                                  .property("Blocker", &RaceWayPoint::Blocker))

namespace {

Entity& rootOf(Entity& e) {
    return e.transform().root().entity();
}

int opponentCount(const GameManager& gm, size_t index) {
    Entity* horse = index < gm.AIHorses.size() ? gm.AIHorses[index].get() : nullptr;
    RaceOpponent* opponent = horse ? horse->getComponent<RaceOpponent>() : nullptr;
    return opponent ? opponent->checkpointsCrossed : 0;
}

void show(Entity* e, bool on) {
    if (e) e->setActive(on);
}

void logLaps(int lapComp) {
    Log::info("Laps :", RaceWayPoint::laps, "LapComp", lapComp);
}

} // namespace

void RaceWayPoint::onStart() {
    laps = 0;
}

void RaceWayPoint::onTriggerEnter(Collider& other) {
    Entity& root = rootOf(other.entity());
    if (!root.compareTag("Animal") || !GameManager::rules().raceGates) return;
    show(Blocker.get(), false);
    if (root.getComponent<MAnimalAIControl>()) {
        // A computer horse with the package's plain controller keeps no record to judge.
        if (auto* opponent = root.getComponent<RaceOpponent>()) opponentPass(other.entity(), *opponent);
        return;
    }
    if (auto* horse = root.getComponent<MAnimal>()) playerPass(other.entity(), *horse);
}

void RaceWayPoint::opponentPass(Entity& part, RaceOpponent& opponent) {
    if (StartingPoint && opponent.lapComp == laps && !opponent.TrigDone) {
        ++laps;
        opponent.TrigDone = true;
        startRoutine(TrigUndone(&part));
        logLaps(opponent.lapComp);
        showOpponentMarker();
    }
    if (lastPoint && opponent.lapComp != laps && !opponent.TrigDone) {
        ++opponent.lapComp;
        opponent.TrigDone = true;
        startRoutine(TrigUndone(&part));
    }
}

// The player's passes count in riding order only: the waypoint due is the one after the last
// counted, the start line first. Without that, riding to and fro through one waypoint would win a
// race and a lap could be completed backwards. The lap line may also count at the waypoint just
// counted, for a horse that crossed it within the lap-line hold and comes back over it.
void RaceWayPoint::playerPass(Entity& part, MAnimal& horse) {
    const int w = GameManager::Ch2Waypointcounter;
    const int here = trackIndex();
    const int due = horse.checkpointsCrossed % kLapLength;
    const bool inOrder = here >= 0 && here == due;
    const bool justCounted =
        here >= 0 && horse.checkpointsCrossed > 0 && here == (due + kLapLength - 1) % kLapLength;
    if (!inOrder && !justCounted) return;
    if (StartingPoint && horse.lapComp == laps && !horse.TrigDone) {
        ++laps;
        horse.TrigDone = true;
        startRoutine(TrigUndone(&part));
        Log::info(w, "   ", w % kLapLength);
        logLaps(horse.lapComp);
        showPlayerMarker(horse.lapComp);
    }
    if (lastPoint && horse.lapComp != laps && !horse.TrigDone) {
        ++horse.lapComp;
        horse.TrigDone = true;
        startRoutine(TrigUndone(&part));
        Log::info(w, "   ", w % kLapLength);
        logLaps(horse.lapComp);
        showPlayerMarker(horse.lapComp);
    }
    if (inOrder && !middleTrigger) {
        ++horse.checkpointsCrossed;
        middleTrigger = true;
        startRoutine(MiddleTrigUndone());
        positioncheck(&part);
    }
}

// The marker only marks the line; the result is positioncheck's. It goes up at the first start
// pass of a race shorter than a lap and from the player's first completed lap on in a longer
// one. A race that ends on the lap line gets it 3 s after the player completes the lap before the
// last or begins the last, so that it does not stand on the line the horse is just crossing.
void RaceWayPoint::showPlayerMarker(int k) {
    const int w = GameManager::Ch2Waypointcounter;
    const int r = w % kLapLength;
    if (r != 0) {
        const bool shortRace = w <= 11;
        const bool onLastLaps =
            (w >= 13 && k == 1) || (w >= 25 && k == 2) || (w >= 39 && k == 3) || (w >= 43 && k == 4);
        if (shortRace || onLastLaps) showMarker(r - 1);
        return;
    }
    if ((w == 12 && k == 0) || (w == 24 && k == 1) || (w == 36 && k == 2) || (w == 48 && k == 3))
        callLater("DelayFinishLine", kLapEndMarkerDelay);
}

// A leading computer horse puts the marker up only in a race of at most one lap; longer races
// wait for the player's laps.
void RaceWayPoint::showOpponentMarker() {
    const int w = GameManager::Ch2Waypointcounter;
    const int r = w % kLapLength;
    if (r != 0 && w <= 11)
        showMarker(r - 1);
    else if (r == 0 && w == 12)
        callLater("DelayFinishLine", kLapEndMarkerDelay);
}

int RaceWayPoint::trackIndex() const {
    GameManager* gm = GameManager::instance.get();
    Entity* track = gm ? gm->waypoints.get() : nullptr;
    const Entity* self = &entity();
    if (track)
        for (size_t i = 0; i < track->transform().childCount(); ++i)
            if (track->child(i) == self) return int(i);
    Log::error("RaceWayPoint: ", entity().name(),
               " is not on the race's track; its passes count for nothing");
    return -1;
}

void RaceWayPoint::showMarker(int waypoint) {
    GameManager* gm = GameManager::instance.get();
    Entity* track = gm ? gm->waypoints.get() : nullptr;
    Entity* point = track ? track->child(size_t(waypoint)) : nullptr;
    Entity* marker = point ? point->child(0) : nullptr;
    if (!marker) {
        Log::error("RaceWayPoint: the track has no finish marker on waypoint ", waypoint);
        return;
    }
    marker->setActive(true);
}

void RaceWayPoint::DelayFinishLine() {
    showMarker(kLapLength - 1);
}

void RaceWayPoint::positioncheck(Entity* horse) {
    MAnimal* m = horse ? rootOf(*horse).getComponent<MAnimal>() : nullptr;
    const int w = GameManager::Ch2Waypointcounter;
    if (!m || m->checkpointsCrossed != w) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        Log::error("RaceWayPoint: no ride manager to take the race's result");
        return;
    }
    const int c = m->checkpointsCrossed;
    // A tie with either opponent is a loss.
    const bool won = c > opponentCount(*gm, 0) && c > opponentCount(*gm, 1);
    gm->endRide(won ? RideEnd::raceWon(kWinDelay) : RideEnd::raceLost(kFailDelay));
}

Routine RaceWayPoint::TrigUndone(Entity* horse) {
    // The horse may be gone by the time the hold is over.
    Ref<Entity> part = horse;
    co_await Seconds{kLapHold};
    Entity* e = part.get();
    if (!e) co_return;
    Entity& root = rootOf(*e);
    if (root.getComponent<MAnimalAIControl>()) {
        if (auto* opponent = root.getComponent<RaceOpponent>()) opponent->TrigDone = false;
    } else if (auto* m = root.getComponent<MAnimal>()) {
        m->TrigDone = false;
    }
}

Routine RaceWayPoint::MiddleTrigUndone() {
    co_await Seconds{kCountHold};
    middleTrigger = false;
}

} // namespace gallop::game
