// The main of the engine's benchmarks: quiet logs, run what was asked for, and tear the world down
// so objects still alive in it are destroyed with their hooks, as at the app's exit.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

int main(int argc, char** argv) {
    gallop::Log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gallop::World::reset();
    return 0;
}
