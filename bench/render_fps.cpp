// Frames per second of the Demo scene in a 1280 × 720 window at each quality level. Each
// iteration is one whole frame (world step, draw, swap) finished on the GPU, so on a software
// rasteriser the figure is what a player would see. Run under a display (xvfb-run on a server).
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sys/resource.h>

#include "content/Content.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

using namespace gallop;

namespace {

// CPU seconds of the whole process, the rasteriser's threads included: on a shared machine this
// moves far less with the load than the frame's wall time does.
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Frames over elapsed time, not over the main thread's CPU time (the rasteriser's threads do the work).
double framesPerSecond(benchmark::IterationCount frames, std::chrono::steady_clock::time_point started) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    return double(frames) / elapsed.count();
}

Window* window() {
    static std::unique_ptr<Window> w = [] {
        WindowOptions o;
        o.vsync = false;
        o.resizable = false;
        return Window::open(o);
    }();
    return w.get();
}

void BM_DemoFrame(benchmark::State& state) {
    Window* w = window();
    if (!w) {
        state.SkipWithError("no window or GL");
        return;
    }
    World::reset();
    Renderer::attach(*w);
    Graphics::setQuality(int(state.range(0)));
    Input::setScreenSize(w->width(), w->height());
    Scenes::load("Demo");
    for (int i = 0; i < 10; ++i) { // uploads and first-use shader work stay out of the figure
        World::get().frame(1.f / 60.f);
        w->swap();
    }
    glFinish();
    int triangles = 0, draws = 0;
    const double cpu0 = processCpuSeconds();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        World::get().frame(1.f / 60.f);
        w->swap();
        glFinish();
        triangles = Renderer::lastFrameStats().triangles;
        draws = Renderer::lastFrameStats().drawCalls;
    }
    state.counters["fps"] = framesPerSecond(state.iterations(), started);
    state.counters["cpuMsPerFrame"] = (processCpuSeconds() - cpu0) * 1000.0 / double(state.iterations());
    state.counters["triangles"] = triangles;
    state.counters["drawCalls"] = draws;
    Scenes::clear();
    World::reset();
}

// The floor under every figure above: clear, sky, UI pass and swap with nothing in the scene.
void BM_SkyOnly(benchmark::State& state) {
    Window* w = window();
    if (!w) {
        state.SkipWithError("no window or GL");
        return;
    }
    World::reset();
    Renderer::attach(*w);
    Graphics::setQuality(0);
    Entity::create("Main Camera")->addComponent<Camera>();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        World::get().frame(1.f / 60.f);
        w->swap();
        glFinish();
    }
    state.counters["fps"] = framesPerSecond(state.iterations(), started);
    World::reset();
}

} // namespace

BENCHMARK(BM_SkyOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
    Log::setEcho(false);
    content::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Renderer::detach();
    return 0;
}
