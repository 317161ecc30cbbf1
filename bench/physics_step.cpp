// One fixed physics step of a ride: three horse capsules galloping over a terrain mesh among 30
// static obstacles and 20 trigger gates, with contact hooks dispatched.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

using namespace gallop;

namespace {

class GateCounter : public Component {
    GALLOP_COMPONENT(GateCounter)
public:
    // Counts entries, not the steps spent inside, and the benchmark adds up all gates at the end.
    int passes = 0;
    void onTriggerEnter(Collider&) override { ++passes; }
};
GALLOP_REGISTER(GateCounter)

float ground(float x, float z) {
    return 0.6f * std::sin(x * 0.05f) * std::cos(z * 0.07f);
}

// A 200 x 100 m field on a 1 m grid: 40,000 triangles, like the renderer's terrain.
TriangleMesh field() {
    TriangleMesh m;
    const int nx = 201, nz = 101;
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            // Centres the field on the origin, so the circle the horses ride lies well inside its
            // edges. Heights stay within 0.6 m of zero.
            float x = float(i) - 100.f, z = float(j) - 50.f;
            m.vertices.push_back({x, ground(x, z), z});
        }
    for (int j = 0; j + 1 < nz; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            // The vertices are stored row by row, so the next row is nx further on. For i = 0, j =
            // 1 the corners are 201, 202, 402 and 403, giving triangles (201, 402, 202) and (202,
            // 402, 403), both facing up.
            uint32_t a = uint32_t(j * nx + i), b = a + 1, c = a + uint32_t(nx), d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

std::vector<RigidBody*> buildRide() {
    BuildScope scope;
    Entity* terrain = Entity::create("Terrain");
    terrain->addComponent<MeshCollider>()->setMesh(field());
    for (int i = 0; i < 30; ++i) {
        Entity* e = Entity::create("Fence");
        float a = float(i) / 30.f * 2.f * kPi;
        // The fences stand 12 degrees apart on a 30 m circle, outside the 21.5 m track, so they
        // load the scene without blocking the horses' path.
        e->transform().setPosition({std::cos(a) * 30.f, 0.6f, std::sin(a) * 30.f});
        e->transform().setEuler({0, a * kRad2Deg, 0});
        e->addComponent<BoxCollider>()->size = {3.5f, 1.2f, 0.2f};
    }
    for (int i = 0; i < 20; ++i) {
        Entity* e = Entity::create("Gate");
        // The half step puts the gates at 9, 27, 45 degrees and so on. The horses start at angle
        // 0, about 3.4 m from the nearest gate centre, and so outside every trigger.
        float a = (float(i) + 0.5f) / 20.f * 2.f * kPi;
        e->transform().setPosition({std::cos(a) * 21.5f, 1.f, std::sin(a) * 21.5f});
        e->transform().setEuler({0, 90.f - a * kRad2Deg, 0}); // long side across the track
        auto* c = e->addComponent<BoxCollider>();
        // Turned across the track, the 6 m side covers radii from 18.5 to 24.5 m, which takes in
        // all three starting positions.
        c->size = {1.f, 2.f, 6.f};
        c->isTrigger = true;
        e->addComponent<GateCounter>();
    }
    std::vector<RigidBody*> horses;
    for (int i = 0; i < 3; ++i) {
        Entity* e = Entity::create("Horse");
        e->setTag("Animal");
        // Starts at radii 20, 21.5 and 23 m. With a 0.5 m radius the capsule's underside is at 0.7
        // m, a little above the ground there, so each horse drops before it gallops.
        e->transform().setPosition({20.f + float(i) * 1.5f, 1.2f, 0.f});
        auto* c = e->addComponent<CapsuleCollider>();
        c->radius = 0.5f;
        c->height = 2.2f;
        c->axis = CapsuleCollider::Z;
        auto* rb = e->addComponent<RigidBody>();
        rb->mass = 500.f;
        // Contacts must not tip the capsules over; steer() sets the heading itself.
        rb->setFreezeRotation(true);
        horses.push_back(rb);
    }
    return horses;
}

// Horses galloping round a circle of 21.5 m, steered by velocity as a controller would.
void steer(const std::vector<RigidBody*>& horses) {
    // Has to run before each step to hold the circle, because the tangent changes as a horse
    // moves.
    for (RigidBody* rb : horses) {
        Vec3 p = rb->transform().position();
        Vec3 flat(p.x, 0.f, p.z);
        // The small term keeps the division below finite for a horse at the very centre.
        float r = glm::length(flat) + 1e-4f;
        Vec3 out = flat / r;
        Vec3 tangent(-out.z, 0.f, out.x);
        // 12 m/s along the circle plus a pull back to the track that grows with the error: at r =
        // 23 it is 1.5 m/s inwards, at r = 20 1.5 m/s outwards.
        Vec3 want = tangent * 12.f + out * (21.5f - r);
        // The vertical speed is kept, so gravity and ground contact still decide the height.
        rb->setVelocity({want.x, rb->velocity().y, want.z});
        rb->transform().setRotation(lookRotation(tangent));
    }
}

void BM_PhysicsStepRide(benchmark::State& state) {
    // The library may call this function several times with different iteration counts, so each
    // call starts from an empty world.
    World::reset();
    auto horses = buildRide();
    PhysicsWorld& world = PhysicsWorld::get();
    for (int i = 0; i < 50; ++i) { // settle on the ground
        steer(horses);
        world.step(Time::fixedStep);
    }
    for (auto _ : state) {
        steer(horses);
        world.step(Time::fixedStep);
    }
    int passes = 0;
    // Entries made during the settling steps are counted too.
    for (auto* g : findComponents<GateCounter>()) passes += g->passes;
    state.counters["gate_passes"] = passes;
    float lowest = 1e9f;
    // A check on the result: the terrain never goes below -0.6, so a much lower figure means a
    // horse fell through it.
    for (RigidBody* rb : horses) lowest = std::min(lowest, rb->transform().position().y);
    state.counters["lowest_horse_y"] = lowest;
    state.counters["steps"] = double(state.iterations());
    World::reset();
}
BENCHMARK(BM_PhysicsStepRide)->Unit(benchmark::kMicrosecond);

// The same, through the frame loop: one 0.02 s frame is one fixed step plus the core's own walk.
void BM_FrameWithPhysicsRide(benchmark::State& state) {
    World::reset();
    auto horses = buildRide();
    // Unlike the benchmark above, the horses are not steered while they settle.
    for (int i = 0; i < 50; ++i) World::get().frame(Time::fixedStep);
    for (auto _ : state) {
        steer(horses);
        World::get().frame(Time::fixedStep);
    }
    World::reset();
}
BENCHMARK(BM_FrameWithPhysicsRide)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownOnTerrain(benchmark::State& state) {
    World::reset();
    buildRide();
    // Runs untimed, so work the first step does for the new scene stays out of the raycast figure.
    PhysicsWorld::get().step(Time::fixedStep);
    float x = -90.f;
    RaycastHit hit;
    for (auto _ : state) {
        // Moves the ray along the field, about 487 casts a sweep, so that successive casts do not
        // keep hitting one triangle. From y = 10 a 20 m ray reaches y = -10, well past the lowest
        // ground.
        x = x > 90.f ? -90.f : x + 0.37f;
        benchmark::DoNotOptimize(Physics::raycast({x, 10.f, 3.f}, {0, -1, 0}, 20.f, hit));
    }
    World::reset();
}
BENCHMARK(BM_RaycastDownOnTerrain)->Unit(benchmark::kMicrosecond);

} // namespace
