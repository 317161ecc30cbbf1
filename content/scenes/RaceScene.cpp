#include "content/scenes/RaceScene.h"
#include "content/prefabs/ContactShadow.h"

#include "content/builders/Daylight.h"
#include "content/scenes/SceneAssets.h"

#include <cmath>
#include <memory>

#include "animal/HorseFactory.h"
#include "animal/HorseModel.h"
#include "animal/MAnimal.h"
#include "animal/MRider.h"
#include "content/builders/ArenaBuilder.h"
#include "content/builders/PlayLook.h"
#include "content/builders/RideControls.h"
#include "content/builders/RideHud.h"
#include "content/builders/RideManagerBuilder.h"
#include "content/builders/StableBuilder.h"
#include "content/builders/TrackBuilder.h"
#include "content/records/ArenaPlan.h"
#include "content/records/StableBook.h"
#include "content/records/TrackPlan.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/nav/NavSurface.h"
#include "engine/render/Graphics.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideSelection.h"
#include "game/riding/RaceOpponent.h"
#include "game/riding/RaceWayPoint.h"
#include "game/riding/SmoothFollow.h"
#include "game/riding/StallHold.h"

namespace gallop::content {

namespace {

// Sections: the prepared assets; sky, sun and camera; the opponents; the ride manager; the build.

struct RaceAssets {
    TrackPlan track;
    ArenaPlan surroundings;
    StableBook stable;
    std::shared_ptr<PlayLook> look;
    ArenaShapes arenaShapes;
    TrackShapes trackShapes;
};

// The show-jumping arena's grass, grandstand, flags and trees, sized to stand round the loop, with
// the horses' start in the middle stall.
ArenaPlan surroundingsOf(const TrackPlan& t) {
    ArenaPlan a;
    a.ring = t.extent();
    const TrackPoint start = TrackBuilder::stall(t, 1);
    a.start = {start.position.x, start.position.z};
    a.startHeading = start.heading;
    a.standLength = t.standLength;
    a.standRows = t.standRows;
    a.flags = t.flags;
    a.trees = t.trees;
    a.treeSeed = t.treeSeed;
    return a;
}

void skyAndSun() {
    Daylight d;
    d.fogStart = 110.f;
    d.fogEnd = 480.f;
    d.shadowDistance = 80.f;
    // From the south-west, so the riders on the home straight are lit from the camera's side.
    d.sunEuler = {46.f, 35.f, 0.f};
    applyDaylight(d);
}

// Behind the starting gate and a little to the grandstand's side, high enough to see over the
// horses to the doors; the race camera takes over once the doors are open.
void camera(const TrackPlan& t) {
    const TrackPoint gate = TrackBuilder::stall(t, 1);
    firstCamera(gate.position - gate.ahead() * 10.f + gate.outward() * 3.f + Vec3(0.f, 4.2f, 0.f),
                gate.position + gate.ahead() * 3.f + Vec3(0.f, 1.2f, 0.f), 700.f);
}

// ---- the opponents ----

HorseLook lookOf(const HorseRecord& h) {
    HorseLook look;
    look.coat = h.coat;
    look.accent = h.accent;
    return look;
}

struct Opponent {
    Entity* horse;
    Entity* rider;
};

// A computer horse in its stall, hidden with its rider until the ride start brings it out, locked
// until the race camera comes on, heading for the start line first.
Opponent opponent(const std::string& name, const HorseRecord& colours, const TrackPoint& stall,
                  const OpponentPlan& plan, Entity* startLine) {
    Entity* horse = Entity::create(name);
    horse->transform().setPosition(stall.position);
    horse->transform().setEuler({0.f, stall.heading, 0.f});
    HorseOptions options;
    options.startSpeedIndex = plan.pace;
    MAnimal* animal = HorseFactory::addLocomotion(*horse, options);
    animal->lockHorizontalMovement = true;
    auto* ai = HorseFactory::addComputerRider<game::RaceOpponent>(*horse, options);
    ai->MaxStamina = plan.stamina;
    ai->target = startLine;
    // The race ends at a gate, not in front of it: no easing off before any of them.
    ai->slowingDistance = 0.f;
    horse->addComponent<game::StallHold>();
    const HorseLook look = lookOf(colours);
    HorseModel::addTo(*horse, look);
    ContactShadow::addTo(*horse, look.withersHeight);
    MRider* rider = HorseModel::makeRider(name + "Rider", look, horse, true);
    rider->entity().setActive(false);
    horse->setActive(false);
    return {horse, &rider->entity()};
}

// ---- the ride manager ----

void rideManager(const RaceAssets& a, const ArenaObjects& arena, const TrackObjects& track,
                 StableObjects stable, const RideHud& hud) {
    const size_t chosen =
        size_t(std::clamp(game::RideSelection::horseIndex, 0, int(a.stable.horses.size()) - 1));
    const auto& horses = a.stable.horses;
    // The opponents wear the colours of the next two horses of the stable, as their riders do in
    // the other rides.
    Opponent first = opponent("Rival1", horses[(chosen + 1) % horses.size()], TrackBuilder::stall(a.track, 0),
                              a.track.opponents[0], &track.gates[0]->entity());
    Opponent second =
        opponent("Rival2", horses[(chosen + 2) % horses.size()], TrackBuilder::stall(a.track, 2),
                 a.track.opponents[1], &track.gates[0]->entity());
    // Their riders sit on their horses here, so the stable's loose ones are not needed.
    for (size_t i : {size_t(0), size_t(2)})
        if (i < stable.riders.size() && stable.riders[i]) destroy(stable.riders[i].get());
    stable.riders.resize(3);
    stable.riders[2] = first.rider;
    stable.riders[0] = second.rider;
    // The player's rider is up when the horse is brought out: the ride manager hands it the
    // selected horse's seat as it shows it.
    if (stable.riders[1])
        if (auto* r = stable.riders[1]->getComponent<MRider>()) r->mountOnStart = true;

    Entity* levels = Entity::create("Levels");
    // Every race of the track has its child, which the ride manager shows by the level number.
    for (int i = 0; i < a.track.races; ++i)
        Entity::create("Race" + std::to_string(i + 1), levels)->setActive(false);

    // The race is run in front of a full grandstand.
    arena.audience->setActive(true);
    RideManagerParts parts;
    parts.sharedContent = arena.showJumping;
    parts.raceContent = arena.raceDressing;
    parts.stable = std::move(stable);
    parts.envir = {arena.audience};
    parts.opponents = {first.horse, second.horse};
    parts.waypoints = track.waypoints;
    parts.hudles = track.hurdles;
    parts.clock = a.track.clock;
    RideManagerBuilder::build(std::move(parts), hud);
}

} // namespace

std::any prepareRaceScene(LoadProgress& progress) {
    auto a = std::make_shared<RaceAssets>();
    a->track = TrackPlan::load();
    a->stable = StableBook::load();
    a->surroundings = surroundingsOf(a->track);
    progress.report(0.1f);
    a->look = PlayLook::make();
    progress.report(0.4f);
    a->arenaShapes = ArenaBuilder::plan(a->surroundings, Graphics::quality());
    progress.report(0.7f);
    a->trackShapes = TrackBuilder::plan(a->track);
    if (!a->trackShapes.nav)
        Log::error("RaceScene: no navigation mesh; the opponents will ride straight at the gates");
    progress.report(1.f);
    return a;
}

void buildRaceScene(Scene&, std::any& assets) {
    const RaceAssets& a = *preparedAssets<RaceAssets>(assets, prepareRaceScene);
    skyAndSun();
    camera(a.track);
    const ArenaObjects arena = ArenaBuilder::build(a.surroundings, a.arenaShapes, *a.look);
    // The loop has its own going and rails; the arena's square ring and its rail give way.
    if (Entity* ring = findEntity("Arena"))
        for (const char* part : {"Sand", "Rail"})
            if (Entity* e = ring->find(part)) e->setActive(false);
    const TrackObjects track = TrackBuilder::build(a.track, a.trackShapes, *a.look, arena.raceDressing);
    Entity* nav = Entity::create("Navigation");
    nav->addComponent<NavSurface>()->mesh = a.trackShapes.nav;
    StableObjects stable = StableBuilder::build(a.stable, a.surroundings, game::RideSelection::horseIndex);
    const RideHud hud = buildRideHud();
    rideManager(a, arena, track, std::move(stable), hud);
    // Last: the riding controls attach to the HUD and the ride manager built above.
    RideControls controls = setUpRideControls();
    if (controls.camera) controls.camera->doors = track.doors;
}

} // namespace gallop::content
