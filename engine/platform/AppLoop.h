// The app's main loop: runs frames until asked to quit or a frame budget is spent. Headless
// (no window, no GL, no audio device) for tests and the bot; the window front end plugs in
// through the hooks.
#pragma once

#include <cstdint>
#include <functional>

namespace gallop {

struct LoopOptions {
    int64_t frames = -1;        // stop after this many frames; -1 runs until quit
    bool speedMax = false;      // fixed frame step, as fast as the CPU allows
    float frameStep = 1.f / 60; // the step used with speedMax, and the pacing target otherwise
};

struct LoopStats {
    int64_t frames = 0;
    double simulatedSeconds = 0; // real time as the game saw it
    double wallSeconds = 0;
};

class AppLoop {
public:
    // Asks the running loop to stop after the current frame (the engine's quit).
    static void quit();
    static bool quitting();
    // Hooks around each frame, for the window front end: poll events, present.
    static void setBeforeFrame(std::function<void()> fn);
    static void setAfterFrame(std::function<void()> fn);
    static LoopStats run(const LoopOptions& options);
};

} // namespace gallop
