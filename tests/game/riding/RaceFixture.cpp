/*
 * Builds a small race scene in code and drives it by hand: a test calls build, runs a frame so
 * that the manager starts, then can pass a horse's collider straight to a waypoint's trigger
 * handler and let time run in fixed steps. SetUp comes first because build opens the log in the
 * folder it records. The helpers look up horses, waypoints and markers by index through the
 * manager and the track, so they need build to have run.
 */
#include "tests/game/riding/RaceFixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "animal/HorseFactory.h"
#include "animal/MAnimal.h"
#include "animal/MRider.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Register.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Prefs.h"
#include "game/ride/RideLinks.h"
#include "game/ride/RideSelection.h"
#include "game/riding/RaceOpponent.h"
#include "game/riding/RaceWayPoint.h"

namespace gallop::game::test {

void RaceTest::SetUp() {
    world.open("race", 11);
    dir = world.folder();
    RideChoice::choose(2, 1);
}

void RaceTest::TearDown() {
    // The log lies in the world's folder, so it is closed before the world is.
    Log::closeFile();
    world.close();
}

static Entity* hidden(const std::string& name, Entity* parent = nullptr) {
    return RideWorld::hidden(name, parent);
}

Vec3 RaceTest::spot(int i) const {
    // Waypoints go round in 30 degree steps from +z towards +x: waypoint 0 stands at (0, 0, 25),
    // waypoint 3 at (25, 0, 0).
    const float a = float(i) * 30.f * kDeg2Rad;
    return {kRadius * std::sin(a), 0.f, kRadius * std::cos(a)};
}

void RaceTest::build(int level) {
    ASSERT_TRUE(RideChoice::chooseLevel(level));
    ASSERT_TRUE(Log::openFile(dir.string()));
    BuildScope scope;

    Entity* ground = Entity::create("Ground");
    // The box is 1 m thick, so a centre at -0.5 puts its top at y = 0, the height the waypoints
    // stand at.
    ground->transform().setPosition({0.f, -0.5f, 0.f});
    ground->addComponent<BoxCollider>()->size = {80.f, 1.f, 80.f};

    hud = FakeDisplay::create();
    audio = AudioManager::create();

    Entity* levels = Entity::create("Levels");
    for (int i = 0; i < level; ++i) hidden("Level" + std::to_string(i + 1), levels);

    track = Entity::create("Waypoints");
    std::vector<RaceWayPoint*> ring;
    for (int i = 0; i < RaceWayPoint::kLapLength; ++i) {
        Entity* e = Entity::create("WP" + std::to_string(i), track.get());
        e->transform().setPosition(spot(i));
        // Across the way, facing along it.
        e->transform().setEuler({0.f, float(i) * 30.f + 90.f, 0.f});
        // Must stay the first child made under the waypoint, because marker() finds it as
        // child(0).
        hidden("Finish", e);
        auto* box = e->addComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2.f, 4.f, 8.f};
        auto* w = e->addComponent<RaceWayPoint>();
        w->StartingPoint = i == 0;
        w->lastPoint = i == RaceWayPoint::kLapLength - 1;
        ring.push_back(w);
    }
    // This needs a second loop, since a waypoint's successor does not exist yet while the first
    // one runs; the modulo links 11 back to 0.
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i]->nextWayPoints = {&ring[(i + 1) % ring.size()]->entity()};

    Entity* g = Entity::create("GameManager");
    gm = g->addComponent<GameManager>();
    gm->chapters = {Entity::create("Chapter1"), Entity::create("Chapter2")};
    Entity* horse = hidden("Horse0");
    HorseFactory::addLocomotion(*horse);
    playerBody = horse->getComponent<Collider>();
    playerHead = Entity::create("Head", horse)->addComponent<BoxCollider>();
    gm->horses.push_back(horse);
    for (int i = 0; i < 3; ++i) gm->riders.push_back(hidden("Rider" + std::to_string(i)));
    gm->riders[1]->addComponent<MRider>();
    for (int i = 0; i < 4; ++i) gm->Hudles.push_back(hidden("Hudle" + std::to_string(i)));
    for (auto* tack :
         {&gm->Horse1Saddle, &gm->Horse2Saddle, &gm->Horse3Saddle, &gm->Horse4Saddle, &gm->Horse5Saddle})
        for (int i = 0; i < 4; ++i) tack->push_back(hidden("Tack" + std::to_string(i)));
    for (int i = 0; i < 2; ++i) {
        Entity* ai = hidden("AIHorse" + std::to_string(i));
        // The x offset comes out as -4 for opponent 0 and +4 for opponent 1.
        ai->transform().setPosition({4.f * float(2 * i - 1), 0.f, 0.f});
        HorseFactory::addLocomotion(*ai, {1.6f, 500.f, 2});
        ai->addComponent<RaceOpponent>();
        gm->AIHorses.push_back(ai);
    }
    gm->waypoints = track;
}

void RaceTest::showOpponent(int i) {
    gm->AIHorses[size_t(i)]->setActive(true);
}

void RaceTest::frame(int n) {
    for (int i = 0; i < n; ++i) World::get().frame(Time::fixedStep);
}

void RaceTest::run(float seconds) {
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 1.5 s is 75 frames.
    frame(int(seconds / Time::fixedStep + 0.5f));
}

void RaceTest::pass(int i, Collider& c) {
    // Only the handler runs; the horse itself is not moved to the waypoint.
    waypoint(i)->onTriggerEnter(c);
}

void RaceTest::ride(int count, int from, float gap) {
    // The gap also runs after the last pass, so the caller resumes a full gap later. ride(3, 8)
    // passes 8, 9 and 10.
    for (int k = 0; k < count; ++k) {
        pass((from + k) % RaceWayPoint::kLapLength, *playerBody);
        run(gap);
    }
}

RaceWayPoint* RaceTest::waypoint(int i) const {
    return track->child(size_t(i))->getComponent<RaceWayPoint>();
}

Entity* RaceTest::marker(int i) const {
    return track->child(size_t(i))->child(0);
}

Markers RaceTest::markersShown() const {
    Markers out;
    for (int i = 0; i < RaceWayPoint::kLapLength; ++i)
        if (marker(i)->activeSelf()) out.push_back(i);
    return out;
}

MAnimal* RaceTest::player() const {
    return gm->horses[0]->getComponent<MAnimal>();
}

RaceOpponent* RaceTest::opponent(int i) const {
    return gm->AIHorses[size_t(i)]->getComponent<RaceOpponent>();
}

Collider& RaceTest::opponentBody(int i) const {
    return *gm->AIHorses[size_t(i)]->getComponent<Collider>();
}

std::vector<std::string> RaceTest::logLines() const {
    std::vector<std::string> out;
    // The file is read afresh on each call; if it cannot be opened, the list comes back empty.
    std::ifstream in(dir / "gallop.log");
    for (std::string line; std::getline(in, line);) {
        // "<ms> [info] text"
        const size_t at = line.find("] ");
        out.push_back(at == std::string::npos ? line : line.substr(at + 2));
    }
    return out;
}

} // namespace gallop::game::test
