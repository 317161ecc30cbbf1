// Frames per second of "PlayScene" in a 1280 x 720 window while the course autopilot rides a round,
// at each quality level: the arena, the level's course and dressing, the horse's gaits and the HUD.
// Each iteration is one whole frame (world step, draw, swap) finished on the GPU. Run under a
// display (xvfb-run on a server). With GALLOP_BENCH_SHOT=FILE.png the first measured frame of each
// run is also written out, to look at the round in progress.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/bot/CourseRider.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ride/GameManager.h"

using namespace gallop;

namespace {

constexpr float kStep = 1.f / 60.f;

Window* window() {
    static std::unique_ptr<Window> w = [] {
        WindowOptions o;
        o.vsync = false;
        o.resizable = false;
        return Window::open(o);
    }();
    return w.get();
}

Entity* named(const char* name) {
    for (Entity* e : allEntities(true))
        if (e->name() == name) return e;
    return nullptr;
}

// One frame of the round, with the tutorial cards dismissed as a player would.
void rideFrame(Window& w, game::GameManager& gm, bool& pressed) {
    Input::beginFrame();
    const bool tutorial = gm.CPTutorial && gm.CPTutorial->activeInHierarchy();
    if (tutorial != pressed) Input::simulateKey(Key::Enter, pressed = tutorial);
    World::get().frame(kStep);
    w.swap();
    if (Entity* card = named("JumpTutorial"); card && card->activeInHierarchy())
        if (Entity* ok = card->find("Card/OkButton")) ok->getComponent<ui::Button>()->press();
}

// range(0): quality; range(1): level; range(2): seconds ridden before the measured frames.
void BM_PlaySceneRideFrame(benchmark::State& state) {
    Window* w = window();
    if (!w) {
        state.SkipWithError("no window or GL");
        return;
    }
    static bool once = [] {
        Log::setEcho(false);
        const auto saves = std::filesystem::temp_directory_path() / "gallop-bench-play-fps";
        std::filesystem::remove_all(saves);
        Prefs::replace();
        Prefs::open(saves.string());
        content::registerAll();
        return true;
    }();
    (void)once;
    World::reset();
    Renderer::attach(*w);
    Graphics::setQuality(int(state.range(0)));
    Input::setScreenSize(w->width(), w->height());
    Time::setScale(1.f);
    game::RideChoice::choose(1, int(state.range(1)));
    Scenes::load("PlayScene");
    World::get().frame(kStep);
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) {
        state.SkipWithError("PlayScene has no ride manager");
        return;
    }
    if (Entity* mount = named(content::hudnames::mountButton)) mount->getComponent<ui::Button>()->press();
    gm->entity().addComponent<content::CourseRider>();
    bool pressed = false;
    for (int i = 0; i < int(float(state.range(2)) / kStep); ++i) rideFrame(*w, *gm, pressed);
    glFinish();
    if (const char* shot = std::getenv("GALLOP_BENCH_SHOT")) {
        std::string path = shot;
        path.insert(path.rfind('.') == std::string::npos ? path.size() : path.rfind('.'),
                    "_q" + std::to_string(state.range(0)) + "_l" + std::to_string(state.range(1)));
        Screenshot::capture(path);
    }
    int triangles = 0, draws = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        rideFrame(*w, *gm, pressed);
        glFinish();
        triangles = Renderer::lastFrameStats().triangles;
        draws = Renderer::lastFrameStats().drawCalls;
    }
    // Frames over elapsed time: the main thread's CPU time leaves out the rasteriser's threads.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    state.counters["fps"] = double(state.iterations()) / elapsed.count();
    state.counters["triangles"] = triangles;
    state.counters["drawCalls"] = draws;
    Scenes::clear();
    World::reset();
}
BENCHMARK(BM_PlaySceneRideFrame)
    ->Args({0, 1, 10})
    ->Args({1, 1, 10})
    ->Args({2, 1, 10})
    ->Args({1, 20, 14})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
