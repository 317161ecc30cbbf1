// gallop: opens the home scene (or the one asked for) and runs until quit or the frame budget.
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>

#include "app/Options.h"
#include "app/RideLevels.h"
#include "app/Startup.h"
#include "content/bot/RideLog.h"
#include "content/bot/ScriptedPlayer.h"
#include "content/records/StableBook.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "game/ride/GameManager.h"
#include "game/services/SplashScreen.h"
#include "game/services/VersionManager.h"

using namespace gallop;

namespace {

// Replaces this process with a fresh start of the same program and arguments; returns only when
// that is not possible here.
void restartApp(char** argv) {
#ifdef __linux__
    execv("/proc/self/exe", argv);
#else
    (void)argv;
#endif
}

} // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // The scenes are registered first, so that --scene is checked against them.
    app::prepareProcess();
    app::Options opt;
    const app::OptionLimits limits{Scenes::names(), content::StableBook::kHorses, app::levelsIn};
    if (auto code = app::parseOptions(argc, argv, opt, limits)) return *code;
    const std::string dataDir = app::openGame(opt);

    // The bot rides every chapter from the start, or the asked-for chapter from the asked-for level.
    if (opt.bot) {
        content::ScriptedPlayer::watchesRewardedAds = opt.botReward;
        if (!opt.level)
            content::ScriptedPlayer::installWholeGame(dataDir);
        else
            content::ScriptedPlayer::install(game::GameManager::ChapterNo, game::GameManager::LevelNo, false);
    }
    // What the first scene needs is made behind the splash, starting now, while the window opens.
    opt.scene = app::firstScene(opt);
    game::SplashScreen::beginStartup(opt.scene);

    // The window front end: events into Input before each frame, the drawn frame shown after it.
    std::unique_ptr<Window> window;
    if (!opt.headless) {
        WindowOptions wo;
        wo.fullscreen = opt.fullscreen;
        wo.vsync = opt.speed != "max";
        window = Window::open(wo);
        if (window && !Renderer::attach(*window)) window.reset();
        if (!window) Log::error("no window or no GL; running headless");
    }
    // Headless means no sound device. In a window the game runs silent until its device, opened
    // after the first frame on a thread of its own, answers (or never does).
    if (!window) Audio::start(true);
    if (window) {
        Input::setScreenSize(window->width(), window->height());
        AppLoop::setBeforeFrame([w = window.get()] {
            Input::beginFrame();
            w->pollEvents([](const SDL_Event& e) {
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    AdNetwork::setInputFocus(false);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    AdNetwork::setInputFocus(true);
                Input::handleEvent(e);
            });
            Input::setScreenSize(w->width(), w->height());
        });
        AppLoop::setAfterFrame([w = window.get(), started, first = true]() mutable {
            w->swap();
            if (first) {
                first = false;
                const std::chrono::duration<double, std::milli> ms =
                    std::chrono::steady_clock::now() - started;
                Log::info("first frame presented ", int(ms.count() + 0.5), " ms after start");
                Audio::openInBackground();
            }
        });
    }
    // The first frame is the splash; the first scene comes in behind it.
    keepAcrossScenes(Prefabs::spawn("Splash"));
    if (opt.versionService.size()) game::VersionManager::Instance();

    if (!opt.screenshot.empty()) {
        if (window)
            Screenshot::schedule(opt.screenshot, opt.screenshotAt);
        else
            Log::error("--screenshot needs a window; ", opt.screenshot, " will not be written");
    }

    LoopOptions loop;
    loop.frames = opt.frames;
    loop.speedMax = opt.speed == "max";
    LoopStats stats = AppLoop::run(loop);

    app::closeGame();
    window.reset();
    std::printf("gallop: %lld frames, %.2f s simulated, %.3f s wall\n", static_cast<long long>(stats.frames),
                stats.simulatedSeconds, stats.wallSeconds);
    if (opt.bot && content::ScriptedPlayer::restartAsked()) {
        // The player quit half-way: the app starts again on the same data folder, as from the
        // launcher, and the bot goes on from what the store shows.
        content::RideLog::keep(dataDir);
        Log::info("bot: starting the app again");
        Log::closeFile();
        std::fflush(stdout);
        std::fflush(stderr);
        restartApp(argv);
        std::fprintf(stderr, "gallop: cannot start again; the bot stops half-way\n");
        return 1;
    }
    // What two runs of one seed compare: every ride and a hash over them and the store.
    if (opt.bot) {
        std::fputs(content::RideLog::report(Prefs::store().snapshot()).c_str(), stdout);
        content::RideLog::forget(dataDir);
    }
    Log::closeFile();
    return 0;
}
