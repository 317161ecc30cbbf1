// How a frame's cost grows with the number of horses in a scene: N computer-ridden horses with
// their models and riders gallop a loop of waypoints on a field with a navigation mesh, headless.
// One iteration is one whole 60 Hz frame (fixed steps, physics, crowd, controllers, animation).
// A cost that grows faster than N shows as a time per horse that rises with N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "animal/HorseFactory.h"
#include "animal/HorseModel.h"
#include "animal/MAnimal.h"
#include "animal/MAnimalAIControl.h"
#include "animal/MWayPoint.h"
#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/MeshCollider.h"

using namespace gallop;

namespace {

constexpr int kSide = 161; // field vertices a side, one a metre

float ground(float x, float z) {
    return 0.4f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

TriangleMesh field() {
    TriangleMesh m;
    const float half = float(kSide - 1) * 0.5f;
    for (int j = 0; j < kSide; ++j)
        for (int i = 0; i < kSide; ++i) {
            const float x = float(i) - half, z = float(j) - half;
            m.vertices.push_back({x, ground(x, z), z});
        }
    for (int j = 0; j + 1 < kSide; ++j)
        for (int i = 0; i + 1 < kSide; ++i) {
            const uint32_t a = uint32_t(j * kSide + i), b = a + 1, c = a + uint32_t(kSide), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

void buildHerd(int horses) {
    TriangleMesh ground = field();
    NavMeshInput in;
    in.ground = ground;
    in.settings.agentRadius = 0.8f;
    in.settings.cellSize = 0.4f;
    Navigation::setNavMesh(NavMeshBuilder::build(in));
    BuildScope scope;
    Entity::create("Terrain")->addComponent<MeshCollider>()->setMesh(std::move(ground));
    constexpr int kWaypoints = 12;
    constexpr float kRadius = 55.f;
    std::vector<MWayPoint*> loop;
    for (int i = 0; i < kWaypoints; ++i) {
        const float a = float(i) / float(kWaypoints) * 2.f * kPi;
        Entity* e = Entity::create("WayPoint");
        e->transform().setPosition({std::cos(a) * kRadius, 0.f, std::sin(a) * kRadius});
        auto* w = e->addComponent<MWayPoint>();
        w->stoppingDistance = 6.f;
        w->debug = false;
        loop.push_back(w);
    }
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i]->nextWayPoints = {&loop[(i + 1) % loop.size()]->entity()};
    // Spread round the loop in lanes, each heading for the waypoint ahead of it.
    for (int h = 0; h < horses; ++h) {
        const int slot = h % kWaypoints, lane = h / kWaypoints;
        const float a = (float(slot) + 0.5f) / float(kWaypoints) * 2.f * kPi;
        const float r = kRadius - 6.f + 4.f * float(lane);
        Entity* e = Entity::create("Horse");
        e->transform().setPosition({std::cos(a) * r, 0.f, std::sin(a) * r});
        HorseFactory::addLocomotion(*e, {1.6f, 500.f, 3});
        auto* ai = HorseFactory::addComputerRider(*e);
        ai->target = &loop[size_t(slot + 1) % loop.size()]->entity();
        HorseModel::addTo(*e, {});
        HorseModel::makeRider("Rider", {}, e);
    }
}

void BM_FrameOfHerd(benchmark::State& state) {
    const int horses = int(state.range(0));
    World::reset();
    buildHerd(horses);
    for (int i = 0; i < 120; ++i) World::get().frame(1.f / 60);
    for (auto _ : state) World::get().frame(1.f / 60);
    Navigation::setNavMesh(nullptr);
    World::reset();
}
BENCHMARK(BM_FrameOfHerd)
    ->ArgName("horses")
    ->Arg(1)
    ->Arg(3)
    ->Arg(6)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
