// A frame of each ride scene while the scripted player rides it, as a player's machine runs it.
// Windowed (1280 x 720, under a display: xvfb-run on a server): the whole frame (world step, draw,
// swap) finished on the GPU, with the wall time per frame as the benchmark's time, the CPU of every
// thread of the process per frame (the software rasteriser's included) and frames per second over
// elapsed time. Headless: the simulation alone (logic, physics, navigation, animation, the UI's
// input and layout), one thread.
//
// Arguments: chapter, level, quality (windowed only). Pin the process to the cores to be judged,
// e.g. taskset -c 0,1 with LP_NUM_THREADS=2 for two cores.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "bench/support/RideBench.h"

using namespace gallop;

namespace {

void BM_RideFrameWindowed(benchmark::State& state) {
    Window* w = bench::windowFor(state, "gallop-bench-ride-frame");
    if (!w) return;
    bench::freshWorld(w, int(state.range(2)));
    if (!bench::startRide(w, int(state.range(0)), int(state.range(1)), 6.f)) {
        state.SkipWithError("the ride scene did not come up");
        return;
    }
    const double cpu0 = bench::processCpuSeconds(), wall0 = bench::wallSeconds();
    int triangles = 0, draws = 0;
    std::vector<double> perFrame;
    double last = cpu0;
    for (auto _ : state) {
        bench::frame(w);
        const double now = bench::processCpuSeconds();
        perFrame.push_back(now - last);
        last = now;
        triangles = Renderer::lastFrameStats().triangles;
        draws = Renderer::lastFrameStats().drawCalls;
    }
    const double frames = double(state.iterations());
    state.counters["cpu_ms"] = (bench::processCpuSeconds() - cpu0) * 1e3 / frames;
    state.counters["fps"] = frames / (bench::wallSeconds() - wall0);
    std::sort(perFrame.begin(), perFrame.end());
    state.counters["cpu_p10"] = perFrame[perFrame.size() / 10] * 1e3;
    state.counters["cpu_p50"] = perFrame[perFrame.size() / 2] * 1e3;
    state.counters["triangles"] = triangles;
    state.counters["draws"] = draws;
    bench::freshWorld(nullptr, 0);
}
BENCHMARK(BM_RideFrameWindowed)
    ->ArgNames({"chapter", "level", "quality"})
    ->Args({1, 20, 0})
    ->Args({2, 10, 0})
    ->Args({3, 1, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RideFrameHeadless(benchmark::State& state) {
    bench::setUpOnce("gallop-bench-ride-frame");
    bench::freshWorld(nullptr, 0);
    if (!bench::startRide(nullptr, int(state.range(0)), int(state.range(1)), 6.f)) {
        state.SkipWithError("the ride scene did not come up");
        return;
    }
    for (auto _ : state) bench::frame(nullptr);
    bench::freshWorld(nullptr, 0);
}
BENCHMARK(BM_RideFrameHeadless)
    ->ArgNames({"chapter", "level"})
    ->Args({1, 20})
    ->Args({2, 10})
    ->Args({3, 1})
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
