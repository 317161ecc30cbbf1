// The worst frame of each scene change in a 1280 x 720 window, as the game makes them: a background
// load while the old scene keeps drawing, then the activation that replaces it. Each frame (world
// step, draw, swap, finished on the GPU) is timed from the frame the load starts until a second
// after the new scene came up; the figure is the longest. Run under a display (xvfb-run on a
// server); the machine's load is the caller's to set.
//
// Argument: quality.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/support/RideBench.h"
#include "game/ride/RideChoice.h"

using namespace gallop;

namespace {

struct Change {
    const char* to;
    int chapter, level;
    const char* counter;
};

// Home to each ride and back, and from one ride straight into the next.
constexpr Change kChanges[] = {
    {"PlayScene", 1, 20, "home_to_play_ms"}, {"Home", 1, 1, "play_to_home_ms"},
    {"RaceScene", 2, 10, "home_to_race_ms"}, {"FreeRoam", 3, 1, "race_to_freeroam_ms"},
    {"Home", 1, 1, "freeroam_to_home_ms"},
};

// The longest frame of one change, in milliseconds.
double change(Window* w, const Change& c) {
    game::RideChoice::choose(c.chapter, c.level);
    double worst = 0;
    auto load = Scenes::loadAsync(c.to);
    bench::throughChange([&] { worst = std::max(worst, bench::timedFrame(w)); },
                         [&] { return !load || load->isDone(); });
    return worst;
}

void BM_SceneChangeWorstFrame(benchmark::State& state) {
    Window* w = bench::windowFor(state, "gallop-bench-scene-change");
    if (!w) return;
    // Progress that brings both opponents out in the race and free roam.
    game::Progress::setInt(game::keys::levelsPlayedCh2, 9);
    game::Progress::setInt(game::keys::ch3Time, 150);
    double worst[std::size(kChanges)] = {};
    for (auto _ : state) {
        bench::freshWorld(w, int(state.range(0)));
        Scenes::load("Home");
        for (int i = 0; i < 60; ++i) bench::frame(w);
        for (size_t i = 0; i < std::size(kChanges); ++i)
            worst[i] = std::max(worst[i], change(w, kChanges[i]));
    }
    double all = 0;
    for (size_t i = 0; i < std::size(kChanges); ++i) {
        state.counters[kChanges[i].counter] = worst[i];
        all = std::max(all, worst[i]);
    }
    state.counters["worst_ms"] = all;
    bench::freshWorld(nullptr, 0);
}
BENCHMARK(BM_SceneChangeWorstFrame)->Apply(bench::roundsOfChanges);

} // namespace

BENCHMARK_MAIN();
