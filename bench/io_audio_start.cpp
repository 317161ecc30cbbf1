// What audio costs the start of the game: opening the device, then how long the background
// synthesis takes until every sound is ready. Timed harness; prints figures, median of a few runs.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"

using namespace gallop;
using Clock = std::chrono::steady_clock;

static double ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

int main() {
    Log::setEcho(false);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The sounds are made once a process, so only the first run's synthesis is timed; the device
    // is opened and closed each run.
    std::vector<double> opens;
    double ready = 0;
    for (int run = 0; run < 5; ++run) {
        auto t0 = Clock::now();
        bool device = Audio::start();
        auto t1 = Clock::now();
        if (run == 0) {
            Sounds::waitForPrewarm();
            ready = ms(t0, Clock::now());
            std::printf("device: %s (%s)\n", device ? "open" : "none, silent",
                        SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "-");
        }
        opens.push_back(ms(t0, t1));
        Audio::stop();
    }
    std::sort(opens.begin(), opens.end());
    std::printf("Audio::start (open device, start synthesis): median %.2f ms, worst %.2f ms\n", opens[2],
                opens.back());
    std::printf("all %zu sounds ready after %.1f ms on the worker threads (%.1f ms of synthesis in all)\n",
                Sounds::names().size(), ready, Sounds::synthSeconds() * 1000.0);
    return 0;
}
