#include "game/riding/RaceOpponent.h"

#include "animal/MAnimal.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"

namespace gallop::game {

GALLOP_REGISTER(RaceOpponent, .base<MAnimalAIControl>()
                                  .property("lapComp", &RaceOpponent::lapComp)
                                  .property("TrigDone", &RaceOpponent::TrigDone)
                                  .property("SpeedChangeTime", &RaceOpponent::SpeedChangeTime)
                                  .property("MaxStamina", &RaceOpponent::MaxStamina)
                                  .property("checkpointsCrossed", &RaceOpponent::checkpointsCrossed)
                                  .property("Stamina", &RaceOpponent::Stamina))

void RaceOpponent::creationStep() {
    // One unit of endurance for every whole minute of free-roam time earned: the opponents keep
    // up with a player who keeps winning.
    if (GameManager::rules().opponentsTireWithTime) MaxStamina = float(Progress::getInt(keys::ch3Time) / 60);
}

void RaceOpponent::frameStep() {
    MAnimal* a = animal();
    if (!a) return;
    const float dt = Time::delta();
    const int gait = a->speedIndex();
    if (gait < kTopGait) {
        SpeedChangeTime -= dt;
        if (Stamina < MaxStamina) Stamina += dt;
    }
    // Only a horse with more than half its breath back steps up; a tired one keeps waiting.
    if (SpeedChangeTime <= 0.f && Stamina > MaxStamina / 2.f) {
        SpeedChangeTime = float(Random::range(7, 10));
        a->setSpeedIndex(gait + 1);
    }
    if (a->speedIndex() >= kTopGait) Stamina -= dt;
    // Asked again every frame while out of breath: one frame's recovery usually ends it, and a
    // horse with no endurance at all settles at its slowest gait.
    if (Stamina <= 0.f) a->setSpeedIndex(a->speedIndex() - 1);
}

void RaceOpponent::nextTargetStep() {
    ++checkpointsCrossed;
}

} // namespace gallop::game
