// Three horses on a field with a navigation mesh: one ridden (no keys pressed, so it holds a
// gallop on its own), two computer horses on a loop of eight waypoints. Figures: the animal
// controllers' own work per frame (locomotion with its ground ray, the computer riders, the gait
// animators), a whole 60 Hz frame of it all (physics, crowd, clips), and the cost of building one
// horse with its model and rider.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "animal/HorseFactory.h"
#include "animal/HorseGaitAnimator.h"
#include "animal/HorseModel.h"
#include "animal/MAnimal.h"
#include "animal/MAnimalAIControl.h"
#include "animal/MWayPoint.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/MeshCollider.h"

using namespace gallop;

namespace {

// Heights stay within 0.4 m either way. The navigation mesh and the collider are both built from
// the one mesh that samples this, so the paths the computer riders follow lie on the ground the
// horses stand on.
float ground(float x, float z) {
    return 0.4f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

TriangleMesh field() {
    TriangleMesh m;
    // 121 vertices one metre apart span -60 to 60 on each axis, because the subtraction of 60
    // below puts the middle vertex at the origin. Change one number and the other must follow, or
    // the field moves off centre under the waypoint circle of radius 35.
    const int n = 121;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float x = float(i) - 60.f, z = float(j) - 60.f;
            m.vertices.push_back({x, ground(x, z), z});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            // Vertices are stored row by row along x, so the one a metre further in z is n places
            // on: the first cell has a = 0, b = 1, c = 121, d = 122. The order a, c, b and b, c, d
            // makes both triangles wind the same way, with their normals upward.
            uint32_t a = uint32_t(j * n + i), b = a + 1, c = a + uint32_t(n), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

// Plain pointers to components that belong to the world's entities. They must not be used after
// World::reset, so the benchmarks read their figures first.
struct Ride {
    std::vector<MAnimal*> horses;
    std::vector<MAnimalAIControl*> riders;
    std::vector<HorseGaitAnimator*> animators;
};

Ride buildRide() {
    Ride r;
    TriangleMesh ground = field();
    NavMeshInput in;
    // The navigation input takes a copy, since the mesh itself is moved into the collider further
    // down.
    in.ground = ground;
    in.settings.agentRadius = 0.8f;
    in.settings.cellSize = 0.4f;
    Navigation::setNavMesh(NavMeshBuilder::build(in));
    BuildScope scope;
    Entity::create("Terrain")->addComponent<MeshCollider>()->setMesh(std::move(ground));
    std::vector<MWayPoint*> loop;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) / 8.f * 2.f * kPi;
        Entity* e = Entity::create("WayPoint");
        e->transform().setPosition({std::cos(a) * 35.f, 0.f, std::sin(a) * 35.f});
        auto* w = e->addComponent<MWayPoint>();
        w->stoppingDistance = 4.f;
        w->debug = false;
        loop.push_back(w);
    }
    // Linking needs a second pass, as a waypoint can only point at one that already exists. The
    // remainder closes the loop: waypoint 7 leads to (7 + 1) % 8 = 0.
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i]->nextWayPoints = {&loop[(i + 1) % loop.size()]->entity()};
    for (int i = 0; i < 3; ++i) {
        Entity* e = Entity::create("Horse");
        e->transform().setPosition({35.f + 2.f * float(i), 0.f, -5.f});
        MAnimal* a = HorseFactory::addLocomotion(*e, {1.6f, 500.f, i == 0 ? 4 : 3});
        if (i == 0) {
            a->movementAxis = {0.3f, 1.f};
        } else {
            auto* ai = HorseFactory::addComputerRider(*e);
            // Waypoint 2 is a quarter turn round the circle, at about (0, 0, 35), while the horses
            // start near waypoint 0 at (35, 0, 0). Both riders therefore have a stretch to cover
            // before their first arrival.
            ai->target = &loop[2]->entity();
            r.riders.push_back(ai);
        }
        HorseModel::addTo(*e, {});
        r.horses.push_back(a);
        // The benchmark calls these pointers without a null check, so the animator must be on the
        // horse by this point.
        r.animators.push_back(e->getComponent<HorseGaitAnimator>());
    }
    return r;
}

void BM_AnimalControllersPerFrame(benchmark::State& state) {
    World::reset();
    Ride r = buildRide();
    // 120 frames of 1/60 s are two game seconds, run untimed so that the horses are under way when
    // measuring starts.
    for (int i = 0; i < 120; ++i) World::get().frame(1.f / 60);
    for (auto _ : state) {
        // The callbacks are called by hand and no world frame runs in between, which keeps the
        // rest of the frame out of the figure.
        for (MAnimal* a : r.horses) a->onFixedUpdate();
        for (MAnimalAIControl* ai : r.riders) ai->onUpdate();
        for (HorseGaitAnimator* g : r.animators) g->onUpdate();
    }
    float speed = 0.f;
    for (MAnimal* a : r.horses) speed += a->currentSpeed();
    // The 3 is the number of horses made in buildRide and must change with it.
    state.counters["mean_speed"] = speed / 3.f;
    Navigation::setNavMesh(nullptr);
    World::reset();
}
BENCHMARK(BM_AnimalControllersPerFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameOfThreeHorses(benchmark::State& state) {
    World::reset();
    Ride r = buildRide();
    for (int i = 0; i < 120; ++i) World::get().frame(1.f / 60);
    for (auto _ : state) World::get().frame(1.f / 60);
    int arrivals = 0;
    for (MAnimalAIControl* ai : r.riders) arrivals += ai->arrived() ? 1 : 0;
    state.counters["frames"] = double(state.iterations());
    Navigation::setNavMesh(nullptr);
    World::reset();
}
BENCHMARK(BM_FrameOfThreeHorses)->Unit(benchmark::kMicrosecond);

void BM_BuildHorseWithRider(benchmark::State& state) {
    World::reset();
    // Nothing but the building is timed: the horse is destroyed while the clock is paused. The
    // world has no ground or waypoints here, and no frame is run.
    for (auto _ : state) {
        BuildScope scope;
        Entity* e = Entity::create("Horse");
        HorseFactory::addLocomotion(*e);
        HorseModel::addTo(*e, {});
        HorseModel::makeRider("Rider", {}, e);
        state.PauseTiming();
        destroy(e);
        state.ResumeTiming();
    }
    World::reset();
}
BENCHMARK(BM_BuildHorseWithRider)->Unit(benchmark::kMicrosecond);

} // namespace
