// gallop: opens the home scene (or the one asked for) and runs until quit or the frame budget.
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

#include "app/Options.h"
#include "app/RideLevels.h"
#include "content/Content.h"
#include "content/ViewCamera.h"
#include "content/bot/RideLog.h"
#include "content/bot/ScriptedPlayer.h"
#include "content/records/StableBook.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/store/Prefs.h"
#include "engine/ui/SpriteArt.h"
#include "game/menus/GraphicsQuality.h"
#include "game/menus/Settings.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SaveNotices.h"
#include "game/progress/SteeringChoice.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideChoice.h"
#include "game/ride/RideSelection.h"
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
#ifdef __GLIBC__
    // Large blocks (a scene's merged meshes, freed once on the GPU or when the scene goes) stay
    // mapped on their own and go back to the system when freed: glibc's default raises this limit
    // after the first such free, after which freed meshes stay in the process for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // The scenes are registered first, so that --scene is checked against them.
    content::registerAll();
    app::Options opt;
    const app::OptionLimits limits{Scenes::names(), content::StableBook::kHorses, app::levelsIn};
    if (auto code = app::parseOptions(argc, argv, opt, limits)) return *code;

    const std::string dataDir = AppInfo::dataDir(opt.dataDir);
    Log::openFile(dataDir);
    Log::info(AppInfo::productName(), " ", AppInfo::version(), " starting; data in ", dataDir);
    Prefs::open(dataDir);
    Prefs::store().logSaves(game::loggedOnSave);
    game::SaveNotices::install();
    if (opt.seed) Random::seed(*opt.seed);
    Input::install();
    if (opt.quality >= 0) {
        Graphics::setQuality(opt.quality);
        // Held against the device's tier and the stored choice for this run.
        game::GraphicsQuality::pinned = opt.quality;
    }
    Analytics::open(dataDir);
    game::Settings::applyTextSize();
    ui::SpriteArt::setCacheFile(dataDir + "/ui-sprites.cache");
    ui::SpriteArt::setHeadless(opt.headless);

    // The house ad network: its defaults, or what the command line asks. Under the bot the player
    // closes every ad once a rewarded one would have run to its end, unless --ads says otherwise.
    {
        AdNetworkSettings base;
        if (opt.bot) base.playerClosesAfter = base.rewardedLength + 0.5f;
        std::string ignored; // checked when the options were read
        AdNetwork::configure(AdNetworkSettings::parse(opt.ads, ignored, base).value_or(base));
    }
    AppInfo::setVersionService(opt.versionService);

    // The ride selection the menus would have left, for opening a ride scene straight away.
    if (opt.level) game::RideChoice::choose(opt.level->chapter, opt.level->level);
    if (opt.horse >= 0) game::RideSelection::horseIndex = opt.horse;
    if (auto scheme = game::SteeringChoice::parse(opt.steer)) {
        game::SteeringChoice::choose(*scheme);
        game::SteeringChoice::chosenOnCommandLine = true;
        Log::info("steering: ", opt.steer, " (kept for the next start)");
    }

    if (!opt.view.empty()) content::ViewCamera::install(opt.view);
    // The bot rides every chapter from the start, or the asked-for chapter from the asked-for level.
    if (opt.bot) {
        content::ScriptedPlayer::watchesRewardedAds = opt.botReward;
        if (!opt.level)
            content::ScriptedPlayer::installWholeGame(dataDir);
        else
            content::ScriptedPlayer::install(game::GameManager::ChapterNo, game::GameManager::LevelNo, false);
    }
    // Under --speed max one seed gives one game, so nothing may wait on a worker's speed.
    Scenes::setPrepareOnCaller(opt.speed == "max");
    // What the first scene needs is made behind the splash, starting now, while the window opens.
    if (!Scenes::exists(opt.scene)) {
        Log::error("cannot open scene '", opt.scene, "'; opening Home");
        opt.scene = "Home";
    }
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

    Scenes::clear();
    HttpClient::shutdown();
    World::reset();
    Renderer::detach();
    window.reset();
    Audio::stop();
    Analytics::close();
    // Nobody is left to show a notice to.
    game::SaveNotices::uninstall();
    Prefs::save();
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
