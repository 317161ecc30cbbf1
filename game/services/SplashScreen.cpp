/*
 * Start-up runs in two halves that share one record: beginStartup starts the background work and
 * holds the first scene, then the splash component polls that record each update and lets the
 * scene in. Without a load in the record there is nothing to wait for, so the splash may end at
 * once. Ending is a request: the ad's answer, the timeout or the lack of an ad to wait for raises
 * ending_, and the splash goes only when startupDone() agrees.
 */
#include "game/services/SplashScreen.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/audio/Sounds.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteArt.h"

namespace gallop::game {

GALLOP_REGISTER(SplashScreen, .method("ForceEndSplash", &SplashScreen::ForceEndSplash)
                                  .routine("StartUp", &SplashScreen::StartUp)
                                  .property("progress", &SplashScreen::progress))

namespace {

using Clock = std::chrono::steady_clock;

struct Startup {
    std::shared_ptr<SceneLoad> load; // the first scene, held until the splash lets it in
    std::string scene;
    bool painting = false;
    Clock::time_point began;
    bool reported = false;
};

Startup& startup() {
    static Startup s;
    return s;
}

// Waiting for workers makes a replayed game depend on their speed; under a replay everything
// is made where it is asked for instead (see Scenes::setPrepareOnCaller).
bool replaying() {
    return Scenes::preparesOnCaller();
}

// Under a replay this blocks until the prewarm is over, so the frame on which the scene comes in
// does not hang on the speed of a worker.
bool soundsReady() {
    if (!Audio::hasDevice()) return true; // a silent run makes a sound when it is first asked for
    if (replaying()) Sounds::waitForPrewarm();
    return !Sounds::prewarming();
}

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

} // namespace

void SplashScreen::beginStartup(const std::string& firstScene) {
    Startup& s = startup();
    s.began = Clock::now();
    s.scene = firstScene;
    if (!replaying()) {
        ui::SpriteArt::paintInBackground();
        s.painting = true;
    }
    s.load = Scenes::loadAsync(firstScene);
    // The hold goes on straight after the load is made; releaseFirstScene is what lifts it. A null
    // load is left as it is, and startupDone() then answers true.
    if (s.load) s.load->allowActivation(false);
}

float SplashScreen::startupProgress() {
    Startup& s = startup();
    if (!s.load) return 1.f;
    const float scene = s.load->isDone() ? 1.f : s.load->progress() / 0.9f;
    const float sprites = s.painting ? ui::SpriteArt::progress() : 1.f;
    const float sounds = Audio::hasDevice() ? Sounds::madeShare() : 1.f;
    // The scene's share is scaled by 0.9, the same mark releaseFirstScene waits for. With the load
    // at 0.45, half the sprites painted and all the sounds made, this gives 0.25 + 0.15 + 0.2 =
    // 0.6.
    return std::clamp(0.5f * scene + 0.3f * sprites + 0.2f * sounds, 0.f, 1.f);
}

bool SplashScreen::startupDone() {
    Startup& s = startup();
    return !s.load || s.load->isDone();
}

void SplashScreen::releaseFirstScene() {
    Startup& s = startup();
    // Called on every update, so it returns early once the scene has been let go; the release and
    // its log line happen once.
    if (!s.load || s.load->activationAllowed()) return;
    // The splash itself is the first frame: nothing comes in before it has been presented once.
    if (Time::frameCount() < 2) return;
    if (!ui::SpriteArt::ensureInstalled(replaying() || !s.painting) || !soundsReady()) return;
    // Outside a replay the load must also have reached 0.9. A replay skips this test, as its
    // answer could differ from run to run.
    if (!replaying() && s.load->progress() < 0.9f) return;
    s.load->allowActivation(true);
    Log::info("start-up: '", s.scene, "' comes in ", int(msSince(s.began) + 0.5), " ms after start");
}

void SplashScreen::onCreate() {
    Time::setScale(1.f);
    Audio::setPaused(false);
    if (auto* canvas = getComponent<ui::Canvas>()) canvas->setEnabled(true);
    // The time limit only raises the request to end: with the first scene still not live after 5
    // s, the splash stays up until it is.
    callLater("ForceEndSplash", maximumDuration);
}

void SplashScreen::onStart() {
    startRoutine(StartUp());
}

Routine SplashScreen::StartUp() {
    // splashDone is static and outlives the component, so a later splash ends without asking for
    // an ad again.
    if (splashDone) {
        endSplash();
        co_await NextFrame{};
        co_return;
    }
    const ClassInfo* manager = ClassRegistry::find("AdsManager");
    const PropertyInfo* instance = manager ? manager->findProperty("Instance") : nullptr;
    if (!instance || !instance->getStatic) {
        endSplash();
    } else {
        // Reading Instance makes the manager, which starts the ad network.
        Entity* ads = instance->getStatic().asEntity().value_or(nullptr);
        Component* c = ads ? ads->getComponent("AdsManager") : nullptr;
        adsManager_ = c;
        // Stays false when the settings class, its instance, its component or the flag cannot be
        // found, and the splash then ends without waiting for an ad.
        bool loadingAd = false;
        if (const ClassInfo* settings = ClassRegistry::find("AdsManagerSettings")) {
            const PropertyInfo* record = settings->findProperty("Instance");
            const PropertyInfo* enabled = settings->findProperty("IsLoadingInterstitialEnabled");
            Entity* r =
                record && record->getStatic ? record->getStatic().asEntity().value_or(nullptr) : nullptr;
            Component* rc = r ? r->getComponent("AdsManagerSettings") : nullptr;
            if (rc && enabled && enabled->get) loadingAd = enabled->get(*rc).asBool().value_or(false);
        }
        const EventInfo* event = manager->findEvent("OnLoadingInterstitialDidFinishOrFail");
        // The handler keeps a Ref instead of a bare pointer, so an answer that comes after the
        // splash has gone finds null and does nothing.
        if (loadingAd && c && event) {
            // Adding the handler asks for the loading interstitial.
            handler_ = event->resolve(c)->connectPlain([self = Ref<SplashScreen>(this)] {
                if (SplashScreen* s = self.get()) s->OnLoadingInterstitialDidFinishOrFail();
            });
        } else {
            endSplash();
        }
    }
    splashDone = true;
    co_await NextFrame{};
}

void SplashScreen::OnLoadingInterstitialDidFinishOrFail() {
    endSplash();
}

void SplashScreen::ForceEndSplash() {
    endSplash();
}

void SplashScreen::endSplash() {
    // Several callers can ask for the end, and onUpdate asks again while the flag is up;
    // `reported` keeps the log to one line.
    ending_ = true;
    if (!startupDone()) return; // onUpdate ends it once the first scene is live
    entity().setActive(false);
    destroy(&entity());
    Startup& s = startup();
    if (s.load && !s.reported) {
        s.reported = true;
        Log::info("splash: shown for ", int(msSince(s.began) + 0.5), " ms after start");
    }
}

void SplashScreen::onUpdate() {
    releaseFirstScene();
    // Climbs by 2 per game second towards a default of 5. After 1 s the timer gives 2 / 5 = 0.4,
    // and the bar shows that or the start-up share, whichever is larger.
    progress = std::min(progress + 2.f * Time::delta(), maximumDuration);
    if (ui::Image* bar = progressBar.get())
        bar->fillAmount = std::max(progress / maximumDuration, startupProgress());
    if (ending_ && startupDone()) endSplash();
}

void SplashScreen::onDestroy() {
    // The connection is held by the ads manager, which may outlive the splash or be gone already,
    // so it is taken off only while both the manager and a handler exist.
    if (Component* ads = adsManager_.get(); ads && handler_) {
        if (const EventInfo* e = ads->classInfo().findEvent("OnLoadingInterstitialDidFinishOrFail"))
            e->resolve(ads)->disconnect(handler_);
    }
    handler_ = 0;
}

} // namespace gallop::game
