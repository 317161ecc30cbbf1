#include "engine/platform/AppLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace gallop {
namespace {
std::atomic<bool> gQuit{false};
std::function<void()> gBefore;
std::function<void()> gAfter;
} // namespace

void AppLoop::quit() {
    gQuit.store(true);
}
bool AppLoop::quitting() {
    return gQuit.load();
}
void AppLoop::setBeforeFrame(std::function<void()> fn) {
    gBefore = std::move(fn);
}
void AppLoop::setAfterFrame(std::function<void()> fn) {
    gAfter = std::move(fn);
}

LoopStats AppLoop::run(const LoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    LoopStats stats;
    const auto start = Clock::now();
    auto last = start;
    gQuit.store(false);
    // As fast as the CPU allows is also how one seed replays one game: nothing may wait on a worker.
    Scenes::setPrepareOnCaller(options.speedMax);
    while (!gQuit.load() && (options.frames < 0 || stats.frames < options.frames)) {
        float dt = options.frameStep;
        if (!options.speedMax) {
            auto now = Clock::now();
            // A debugger stop or a long load must not arrive as one giant step.
            dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
            if (stats.frames == 0) dt = options.frameStep;
            last = now;
        }
        if (gBefore) gBefore();
        Scenes::update();
        World::get().frame(dt);
        if (gAfter) gAfter();
        ++stats.frames;
        stats.simulatedSeconds += dt;
        if (!options.speedMax && !gAfter) {
            // Headless in real time: pace to the frame step instead of spinning a core.
            auto next = last + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<float>(options.frameStep));
            std::this_thread::sleep_until(next);
        }
    }
    stats.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return stats;
}

} // namespace gallop
