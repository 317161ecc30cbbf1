// What the ride benchmarks share: one window for the whole program, the whole process's CPU clock
// (the software rasteriser's threads included), a scratch store, and a ride of one level by the
// scripted player driven frame by frame as the app loop drives it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <time.h>

#include "content/Content.h"
#include "content/bot/ScriptedPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideChoice.h"

namespace gallop::bench {

constexpr float kFrameStep = 1.f / 60.f;

inline Window* window() {
    static std::unique_ptr<Window> w = [] {
        WindowOptions o;
        o.vsync = false;
        o.resizable = false;
        return Window::open(o);
    }();
    return w.get();
}

// CPU seconds of every thread of the process.
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Quiet logs, an empty store of our own and every scene and prefab registered, once a process.
inline void setUpOnce(const char* storeName) {
    static bool done = [storeName] {
        Log::setEcho(false);
        const auto saves = std::filesystem::temp_directory_path() / storeName;
        std::filesystem::remove_all(saves);
        Prefs::replace();
        Prefs::open(saves.string());
        content::registerAll();
        return true;
    }();
    (void)done;
}

// The program's window with the logs, store and registry set up, or null with the benchmark marked
// skipped when there is no window or GL to be had.
inline Window* windowFor(benchmark::State& state, const char* storeName) {
    Window* w = window();
    if (!w) {
        state.SkipWithError("no window or GL");
        return nullptr;
    }
    setUpOnce(storeName);
    return w;
}

// A fresh world drawing into `w` (or headless when null) at `quality`.
inline void freshWorld(Window* w, int quality) {
    Scenes::clear();
    World::reset();
    ui::UiSystem::reset();
    Input::reset();
    Time::setScale(1.f);
    Graphics::setQuality(quality);
    if (w) {
        Renderer::attach(*w);
        Input::setScreenSize(w->width(), w->height());
    } else {
        Renderer::detach();
        Input::setScreenSize(1280, 720);
    }
}

// One frame as the app loop runs it, shown and finished on the GPU when there is a window.
inline void frame(Window* w) {
    Input::beginFrame();
    Scenes::update();
    World::get().frame(kFrameStep);
    if (w) {
        w->swap();
        glFinish();
    }
}

// Milliseconds of one frame(w).
inline double timedFrame(Window* w) {
    const double t0 = wallSeconds();
    frame(w);
    return (wallSeconds() - t0) * 1e3;
}

// The longest frame of a scene change as a player sees it: TIMED (one frame, timed) until UP says the
// new scene is there (6,000 frames at the most), then a second more of the new scene. AT_UP, if
// given, runs once between the two.
template <class Timed, class Up, class AtUp = void (*)()>
void throughChange(
    Timed timed, Up up, AtUp atUp = [] {}) {
    for (int i = 0; i < 6000 && !up(); ++i) timed();
    atUp();
    for (int i = 0; i < int(1.f / kFrameStep); ++i) timed();
}

// How the scene-change benchmarks run: at quality 0, twice (each time a whole round of changes),
// timed by the wall clock in milliseconds.
inline void roundsOfChanges(benchmark::internal::Benchmark* b) {
    b->ArgName("quality")->Arg(0)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
}

inline const char* rideScene(int chapter) {
    return chapter == 2 ? "RaceScene" : chapter == 3 ? "FreeRoam" : "PlayScene";
}

// Opens the chapter's ride scene at `level` with the scripted player, and rides `seconds` of it.
// False when the scene never came up.
inline bool startRide(Window* w, int chapter, int level, float seconds) {
    game::RideChoice::choose(chapter, level);
    // Progress that brings both opponents out, as in the later races and free-roam rides.
    if (chapter == 2) game::Progress::setInt(game::keys::levelsPlayedCh2, level - 1);
    if (chapter == 3) game::Progress::setInt(game::keys::ch3Time, 150);
    content::ScriptedPlayer::install(chapter, level, false);
    // Headless frames are far quicker than the worker's preparation: bound the wait by the clock.
    const double giveUp = wallSeconds() + 60.0;
    while ((Scenes::activeName() != rideScene(chapter) || !game::GameManager::instance) &&
           wallSeconds() < giveUp)
        frame(w);
    if (!game::GameManager::instance) return false;
    for (int i = 0; i < int(seconds / kFrameStep); ++i) frame(w);
    return true;
}

} // namespace gallop::bench
