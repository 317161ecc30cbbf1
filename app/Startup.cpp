#include "app/Startup.h"

#include <malloc.h>

#include "content/Content.h"
#include "content/ViewCamera.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/SpriteArt.h"
#include "game/menus/GraphicsQuality.h"
#include "game/menus/Settings.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SaveNotices.h"
#include "game/progress/SteeringChoice.h"
#include "game/ride/RideChoice.h"
#include "game/ride/RideSelection.h"

namespace gallop::app {

void prepareProcess() {
#ifdef __GLIBC__
    // Large blocks (a scene's merged meshes, freed once on the GPU or when the scene goes) stay
    // mapped on their own and go back to the system when freed: glibc's default raises this limit
    // after the first such free, after which freed meshes stay in the process for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    content::registerAll();
}

std::string openGame(const Options& opt) {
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
    // Under --speed max one seed gives one game, so nothing may wait on a worker's speed.
    Scenes::setPrepareOnCaller(opt.speed == "max");
    return dataDir;
}

std::string firstScene(const Options& opt) {
    if (Scenes::exists(opt.scene)) return opt.scene;
    Log::error("cannot open scene '", opt.scene, "'; opening Home");
    return "Home";
}

void closeGame() {
    Scenes::clear();
    HttpClient::shutdown();
    World::reset();
    Renderer::detach();
    Audio::stop();
    Analytics::close();
    // Nobody is left to show a notice to.
    game::SaveNotices::uninstall();
    Prefs::save();
}

} // namespace gallop::app
