// Per-frame cost of the engine core: the update walk, the timed-call queue and routine resumes.
#include <benchmark/benchmark.h>

#include "engine/core/Entity.h"
#include "engine/core/Register.h"
#include "engine/core/World.h"

using namespace gallop;

namespace {

// The callbacks of these components do next to no work, so the time measured is mostly the
// engine's walk over them.
class Spinner : public Component {
    GALLOP_COMPONENT(Spinner)
public:
    float angle = 0;
    void onUpdate() override { angle += 1.f; }
};
GALLOP_REGISTER(Spinner)

class Follower : public Component {
    GALLOP_COMPONENT(Follower)
public:
    float x = 0;
    void onUpdate() override { x += 0.5f; }
    void onLateUpdate() override { x *= 0.99f; }
};
GALLOP_REGISTER(Follower)

class Ticker : public Component {
    GALLOP_COMPONENT(Ticker)
public:
    int n = 0;
    void onFixedUpdate() override { ++n; }
    void onUpdate() override { n += 2; }
};
GALLOP_REGISTER(Ticker)

class Idle : public Component {
    GALLOP_COMPONENT(Idle)
public:
    int hits = 0;
    void Hit() { ++hits; }
    // Never finishes, so each routine started stays alive and waits for the next frame again every
    // time it is resumed.
    Routine Loop() {
        for (;;) co_await NextFrame{};
    }
};
// Timed calls name their target by string, so Hit has to be registered under the name that
// callLater is given.
GALLOP_REGISTER(Idle, .method("Hit", &Idle::Hit))

void BM_Frame1000Objects3Components(benchmark::State& state) {
    World::reset();
    for (int i = 0; i < 1000; ++i) {
        Entity* e = Entity::create("obj");
        e->addComponent<Spinner>();
        e->addComponent<Follower>();
        e->addComponent<Ticker>();
    }
    // One frame runs untimed, so first-frame work for the new components stays out of the figure.
    World::get().frame(1.f / 60);
    for (auto _ : state) World::get().frame(1.f / 60);
    World::reset();
}
BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);

void BM_Frame10000PendingTimedCalls(benchmark::State& state) {
    World::reset();
    Idle* idle = Entity::create("obj")->addComponent<Idle>();
    // The delays run from 1000 to 10999 game seconds. At 1/60 s a frame the first is due after
    // about 60000 frames, and until then the frame carries all 10000 calls without making one.
    for (int i = 0; i < 10000; ++i) idle->callLater("Hit", 1000.f + float(i));
    for (auto _ : state) World::get().frame(1.f / 60);
    World::reset();
}
BENCHMARK(BM_Frame10000PendingTimedCalls)->Unit(benchmark::kMicrosecond);

void BM_Drain10000DueTimedCalls(benchmark::State& state) {
    World::reset();
    Idle* idle = Entity::create("obj")->addComponent<Idle>();
    for (auto _ : state) {
        state.PauseTiming();
        // The queue is refilled with the clock paused, so the timed part is a single frame that
        // finds 10000 calls with no delay left.
        for (int i = 0; i < 10000; ++i) idle->callLater("Hit", 0.f);
        state.ResumeTiming();
        World::get().frame(1.f / 60);
    }
    World::reset();
}
BENCHMARK(BM_Drain10000DueTimedCalls)->Unit(benchmark::kMicrosecond);

void BM_Resume10000Routines(benchmark::State& state) {
    World::reset();
    for (int i = 0; i < 100; ++i) {
        Idle* idle = Entity::create("obj")->addComponent<Idle>();
        // 100 objects with 100 routines each make the 10000. Each call to Loop creates a separate
        // routine.
        for (int k = 0; k < 100; ++k) idle->startRoutine(idle->Loop());
    }
    for (auto _ : state) World::get().frame(1.f / 60);
    World::reset();
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

} // namespace
