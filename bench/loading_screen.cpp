// The worst main-thread frame of a round trip Home -> ride -> Home as the player makes it: each
// change goes through the loading screen (SceneLoader), and leaving Home plays an interstitial of
// the house network that the player closes as soon as it offers its close button. Every frame (world
// step, draw, swap, finished on the GPU) is timed from the tap that starts a change until a second
// after the new scene came up; the figures are the longest: of all (worst_ms), of the frames under
// the screen (under_screen_ms) and of the frame in which the new scene replaces the old one
// (activation_ms). Run under a display (xvfb-run on a server) at 1280 x 720; the machine's load is
// the caller's to set.
//
// Argument: quality.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/support/RideBench.h"
#include "engine/platform/AdNetwork.h"
#include "game/services/AdsManager.h"
#include "game/services/SceneLoader.h"

using namespace gallop;

namespace {

struct Leg {
    const char* to;
    const char* counter;
};

// A ride (chapter 1's last course, the largest) and back.
constexpr Leg kLegs[] = {{"PlayScene", "home_to_ride_ms"}, {"Home", "ride_to_home_ms"}};

struct LegFigures {
    double worst = 0;      // the longest frame, ms
    double screen = 0;     // the longest with the loading screen up before and after it
    double activation = 0; // the frame in which the new scene replaced the old
    double seconds = 0;    // from the tap to the new scene's first frame
    bool adShown = false;
};

// One change through the loading screen, and a second of the new scene.
LegFigures leg(Window* w, const Leg& l) {
    LegFigures f;
    auto timed = [&] {
        const bool before = game::SceneLoader::current();
        const double ms = bench::timedFrame(w);
        f.worst = std::max(f.worst, ms);
        const bool after = game::SceneLoader::current();
        if (before && after) f.screen = std::max(f.screen, ms);
        if (before && !after) f.activation = std::max(f.activation, ms);
        f.adShown = f.adShown || AdNetwork::fullScreen().has_value();
    };
    const double start = bench::wallSeconds();
    game::SceneLoader::LoadScene(l.to, Scenes::activeName() == "Home");
    timed(); // the loader starts in its first frame
    // The loader belongs to the scene it leaves: once it is gone, the new scene is up.
    bench::throughChange(
        timed, [&] { return !game::SceneLoader::current() && Scenes::activeName() == l.to; },
        [&] { f.seconds = bench::wallSeconds() - start; });
    return f;
}

void BM_LoadingScreenRoundTrip(benchmark::State& state) {
    Window* w = bench::windowFor(state, "gallop-bench-loading-screen");
    if (!w) return;
    AdNetworkSettings ads;
    ads.loadLatency = 0.2f;
    ads.closeCountdown = 1.f;
    ads.playerClosesAfter = 1.f;
    AdNetwork::configure(ads);
    LegFigures worst[std::size(kLegs)];
    for (auto _ : state) {
        bench::freshWorld(w, int(state.range(0)));
        game::RideChoice::choose(1, 20);
        // Made by the splash in the game, before the home menu asks it for an interstitial.
        game::AdsManager::Instance();
        Scenes::load("Home");
        // Time for the menu's interstitial to load before the player taps a level.
        for (int i = 0; i < 60; ++i) bench::frame(w);
        for (size_t i = 0; i < std::size(kLegs); ++i) {
            const LegFigures f = leg(w, kLegs[i]);
            worst[i].worst = std::max(worst[i].worst, f.worst);
            worst[i].screen = std::max(worst[i].screen, f.screen);
            worst[i].activation = std::max(worst[i].activation, f.activation);
            worst[i].seconds = std::max(worst[i].seconds, f.seconds);
            worst[i].adShown = worst[i].adShown || f.adShown;
        }
    }
    double all = 0, screen = 0, activation = 0;
    for (size_t i = 0; i < std::size(kLegs); ++i) {
        state.counters[kLegs[i].counter] = worst[i].worst;
        all = std::max(all, worst[i].worst);
        screen = std::max(screen, worst[i].screen);
        activation = std::max(activation, worst[i].activation);
    }
    state.counters["worst_ms"] = all;
    state.counters["under_screen_ms"] = screen;
    state.counters["activation_ms"] = activation;
    state.counters["home_to_ride_s"] = worst[0].seconds;
    state.counters["interstitial"] = worst[0].adShown ? 1 : 0;
    bench::freshWorld(nullptr, 0);
}
BENCHMARK(BM_LoadingScreenRoundTrip)->Apply(bench::roundsOfChanges);

} // namespace

BENCHMARK_MAIN();
