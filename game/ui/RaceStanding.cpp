#include "game/ui/RaceStanding.h"

#include <algorithm>

#include "engine/core/Register.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"
#include "game/ui/RaceCounts.h"

namespace gallop::game {

GALLOP_REGISTER(RaceStanding)

namespace {

constexpr int kGatesPerLap = 12;

struct Runner {
    int counted = 0;
    float toNextGate = 0.f;
    bool aheadOf(const Runner& o) const {
        return counted != o.counted ? counted > o.counted : toNextGate < o.toNextGate;
    }
};

Runner runner(const GameManager& gm, const Entity& horse, std::string_view controller) {
    Runner r;
    r.counted = racecounts::checkpointsOf(&horse, controller);
    const Entity* gates = gm.waypoints.get();
    const size_t n = gates ? gates->transform().childCount() : 0;
    if (n == 0) return r;
    // The first gate counted is the start line, gate 0; after COUNTED gates the next is this one.
    const Entity* next = gates->child(size_t(r.counted) % n);
    const Vec3 d = next->transform().position() - horse.transform().position();
    r.toNextGate = d.x * d.x + d.z * d.z;
    return r;
}

} // namespace

int RaceStanding::lapsOf(int waypoints) {
    return std::max(1, (waypoints + kGatesPerLap - 1) / kGatesPerLap);
}

int RaceStanding::lapOf(int counted, int waypoints) {
    return std::clamp((std::max(counted, 1) - 1) / kGatesPerLap + 1, 1, lapsOf(waypoints));
}

std::string RaceStanding::ordinal(int place) {
    const int tens = place % 100, units = place % 10;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) suffix = units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return std::to_string(place) + suffix;
}

int RaceStanding::place() const {
    const GameManager* gm = GameManager::instance.get();
    const int i = RideSelection::horseIndex;
    if (!gm || i < 0 || size_t(i) >= gm->horses.size() || !gm->horses[size_t(i)]) return 1;
    const Runner me = runner(*gm, *gm->horses[size_t(i)], racecounts::player);
    // A rival counts the start line as it comes up to it, a stride before the player level with it
    // does: ranked by the counts alone, the start would read last for the horse in the middle.
    bool begun = me.counted >= 1;
    int place = 1;
    for (const Ref<Entity>& rival : gm->AIHorses) {
        if (!rival || !rival->activeInHierarchy()) continue;
        const Runner r = runner(*gm, *rival, racecounts::opponent);
        begun = begun || r.counted >= 2;
        if (r.aheadOf(me)) ++place;
    }
    return begun ? place : 0;
}

void RaceStanding::onUpdate() {
    const GameManager* gm = GameManager::instance.get();
    const int i = RideSelection::horseIndex;
    const Entity* horse =
        gm && i >= 0 && size_t(i) < gm->horses.size() ? gm->horses[size_t(i)].get() : nullptr;
    const int w = GameManager::Ch2Waypointcounter;
    const std::string lap = std::to_string(lapOf(racecounts::checkpointsOf(horse, racecounts::player), w)) +
                            "/" + std::to_string(lapsOf(w));
    // Only a change is written: a new text lays the label out again.
    if (ui::Text* t = lapLabel.get(); t && t->text != lap) t->text = lap;
    const int p = place();
    const std::string at = p > 0 ? ordinal(p) : kNoPlace;
    if (ui::Text* t = placeLabel.get(); t && t->text != at) t->text = at;
}

} // namespace gallop::game
