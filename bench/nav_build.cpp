// Navigation: building the mesh of a 200 m x 100 m field with 50 box obstacles (on the calling
// thread and on a worker, as a scene's prepare step does), and one crowd update of three agents.
#include <benchmark/benchmark.h>

#include <future>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"

using namespace gallop;

namespace {

// Builds the same input on each call, since all positions come from loop counters, so the builds
// in this file can be compared with one another.
NavMeshInput field() {
    NavMeshInput in;
    // The ground on a 2 m grid, as a terrain would come in.
    const int nx = 101, nz = 51;
    // 101 x 51 points give 5,151 vertices, centred on the origin: x runs from -100 to 100 and z
    // from -50 to 50.
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i)
            in.ground.vertices.push_back({float(i) * 2.f - 100.f, 0.f, float(j) * 2.f - 50.f});
    for (int j = 0; j + 1 < nz; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            // Each cell is split along its b-c diagonal. Going a, c, b turns from +z to +x, so
            // both triangles face up (+y).
            uint32_t a = uint32_t(j * nx + i), b = a + 1, c = a + uint32_t(nx), d = c + 1;
            in.ground.indices.insert(in.ground.indices.end(), {a, c, b, b, c, d});
        }
    for (int k = 0; k < 50; ++k) {
        // Ten columns by five rows, 20 m apart; k / 10 has to stay an integer division to give the
        // row. For k = 23, x = -30, z = 0 and the yaw is 851 degrees, the same as 131.
        float x = -90.f + float(k % 10) * 20.f, z = -40.f + float(k / 10) * 20.f;
        in.obstacles.push_back({{x, 0.75f, z}, {2.f, 0.75f, 0.3f}, eulerDegrees(0.f, float(k) * 37.f, 0.f)});
    }
    return in;
}

void BM_NavMeshBuildField(benchmark::State& state) {
    NavMeshInput in = field();
    int polys = 0;
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::build(in);
        // A build that returns no mesh shows up as -1 polygons instead of ending the run.
        polys = mesh ? mesh->polygonCount() : -1;
    }
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuildField)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_NavMeshBuildFieldOnWorker(benchmark::State& state) {
    NavMeshInput in = field();
    for (auto _ : state) {
        // The lambda holds a reference to in, which outlives the job because get() waits for it
        // within the same iteration.
        auto job = std::async(std::launch::async, [&in] { return NavMeshBuilder::build(in); });
        benchmark::DoNotOptimize(job.get());
    }
}
// Real time is needed here: the calling thread mostly waits, so its own CPU time would leave out
// the build.
BENCHMARK(BM_NavMeshBuildFieldOnWorker)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_NavCrowdUpdate3Agents(benchmark::State& state) {
    World::reset();
    Navigation::setNavMesh(NavMeshBuilder::build(field()));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        Entity* e = Entity::create("Rider");
        e->transform().setPosition({-95.f, 0.f, -45.f + float(i) * 3.f});
        auto* a = e->addComponent<NavAgent>();
        a->speed = 12.f;
        a->radius = 0.8f;
        agents.push_back(a);
    }
    bool east = true;
    // Zero also means that no destination has been given yet.
    int legs = 0;
    for (auto _ : state) {
        // Back and forth across the field, past the obstacles.
        if (agents[0]->hasArrived() || agents[0]->isStuck()) {
            // Agent 0 decides for all three. The flip comes before the destinations are worked
            // out: the first sends them to x = -95 with z from 40, the next to x = 95 with z from
            // 0.
            east = !east;
            ++legs;
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->setDestination(
                    {east ? 95.f : -95.f, 0.f, 40.f - 40.f * float(east) + float(i) * 3.f});
        }
        if (legs == 0) {
            legs = 1;
            for (size_t i = 0; i < agents.size(); ++i)
                agents[i]->setDestination({95.f, 0.f, 40.f + float(i) * 3.f});
        }
        Navigation::crowd()->update(0.02f);
    }
    state.counters["legs"] = legs;
    World::reset();
}
BENCHMARK(BM_NavCrowdUpdate3Agents)->Unit(benchmark::kMicrosecond);

} // namespace
