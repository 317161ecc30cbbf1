#include "game/ride/RandomCheckPoints.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/physics/Collider.h"
#include "game/ride/GameManager.h"
#include "game/ride/Hurdle.h"

namespace gallop::game {

GALLOP_REGISTER(RandomCheckPoints,
                .method("Done", &RandomCheckPoints::Done).property("done", &RandomCheckPoints::done))

namespace {

void credit(const std::string& horse) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        Log::error("RandomCheckPoints: no ride manager to score '", horse, "'");
        return;
    }
    // The opponents are known by name; the player's horse may be called anything.
    if (horse == "Jason")
        ++gm->JasonScore;
    else if (horse == "Stefen")
        ++gm->StefenScore;
    else
        ++gm->MyScore;
}

} // namespace

void RandomCheckPoints::onTriggerEnter(Collider& other) {
    if (!Hurdle::isHorse(other) || done) return;
    // The clock has decided the ride: a point now would change a result already on the banner
    // (and the pay or the fail panel's scores shown a few seconds later).
    if (const GameManager* gm = GameManager::instance.get(); gm && gm->finished) return;
    done = true;
    credit(other.entity().transform().root().entity().name());
    transform().setLocalPosition(randomSpot());
    callLater("Done", 0.25f);
}

Vec3 RandomCheckPoints::randomSpot() {
    // The second draw runs downwards, so its excluded end is the low one: z lands in -33..58.
    const int x = Random::range(-100, 17);
    const int z = Random::range(58, -34);
    return {float(x), 0.f, float(z)};
}

void RandomCheckPoints::Done() {
    done = false;
}

} // namespace gallop::game
