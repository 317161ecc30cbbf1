#include "content/bot/ScriptedPlayer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "animal/MAnimal.h"
#include "content/bot/CourseRider.h"
#include "content/bot/GateRider.h"
#include "content/bot/HomeWalk.h"
#include "content/bot/RideLog.h"
#include "content/bot/TouchHands.h"
#include "content/builders/RideHudNames.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/AppLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SteeringChoice.h"
#include "game/ride/Chapters.h"
#include "game/ride/GameManager.h"
#include "game/ride/RideChoice.h"
#include "game/ride/RideSelection.h"
#include "game/services/AdsManager.h"
#include "game/services/SceneLoader.h"
#include "game/services/SplashScreen.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelCompleteUI.h"

namespace gallop::content {
namespace {

enum class Stage { Loading, WaitingToMount, Riding, Finished, GoingHome, Home, Leaving };

struct Bot {
    int level = 1;
    Stage stage = Stage::Loading;
    Ref<game::GameManager> riding;
    double since = 0; // real time the stage began
    bool holdingKey = false;
    bool loadAsked = false;
    Ref<game::GameManager> leaving; // the ride left for the level being loaded, if any
    bool rewardAsked = false;       // the x2 reward of this ride's complete panel was tapped
    bool rewardSeen = false;        // and its second payment logged
    int ridden = 0;
    int completed = 0;
    int retries = 0;
    int chapter = 1;
    bool allChapters = true; // on to the next chapter after the last level of one
    bool won = false;        // the last ride asked for the complete panel
    double mountedAt = 0;    // game time of the mount tap
    RideLine last;           // the ride just finished, logged once its panel has paid
    game::SteeringScheme scheme = game::SteeringScheme::Wheel;
    TouchHands hands;
    // The whole game from the home screen, through its menus and the result panels.
    bool wholeGame = false;
    bool restartDone = false; // the app was quit and started again once in this game
    bool restartAsked = false;
    int failsInARow = 0;
    HomeWalk walk;
    Finger finger; // on the result panels and the ads
};

Bot& bot() {
    static Bot b;
    return b;
}

const char* sceneOf(int chapter) {
    return game::Chapters::of(chapter).scene;
}

// The rides that show a chapter whole: every course of the show jumping, the races up to the one
// with every hedge out, and three free-roam rides (each won ride lengthens the next).
constexpr int kRacesToAllHedges = 10;
constexpr int kFreeRoamRides = 3;

int levelsIn(int chapter) {
    const game::ChapterRecord& c = game::Chapters::of(chapter);
    if (!c.progressKey) return kFreeRoamRides;
    if (c.raceGates) return std::min(c.levels, kRacesToAllHedges);
    return c.levels;
}

void enter(Stage s) {
    bot().stage = s;
    bot().since = Time::realNow();
}

void loadLevel(int level) {
    Bot& b = bot();
    b.level = level;
    // What the level panel writes when a level is chosen.
    game::RideChoice::choose(b.chapter, level);
    b.leaving = b.riding;
    b.riding = nullptr;
    b.rewardAsked = false;
    b.rewardSeen = false;
    if (!Scenes::exists(sceneOf(b.chapter))) {
        Log::error("bot: cannot load ", sceneOf(b.chapter), "; stopping");
        AppLoop::quit();
        return;
    }
    // Through the loading screen, as the level panel and the result panel's buttons go.
    game::SceneLoader::LoadScene(sceneOf(b.chapter), Scenes::activeName() == "Home");
    b.loadAsked = true;
    enter(Stage::Loading);
}

void pressButton(Entity* e) {
    if (!e) return;
    if (auto* button = e->getComponent<ui::Button>()) button->press();
}

// A quick tap: down and up in the same frame, on the middle of what is shown.
void tapOn(Entity* e) {
    const ui::Rect* r = e && e->activeInHierarchy() ? e->getComponent<ui::Rect>() : nullptr;
    if (!r) return;
    const Vec2 at = r->screenBox().center();
    ui::UiSystem::pointerDown(1, at);
    ui::UiSystem::pointerUp(1, at);
}

Autopilot* autopilotOf(game::GameManager& gm) {
    if (auto* c = gm.getComponent<CourseRider>()) return c;
    return gm.getComponent<GateRider>();
}

void ride(game::GameManager& gm) {
    Bot& b = bot();
    Autopilot* autopilot = autopilotOf(gm);
    Entity* horse = gm.rider.get();
    MAnimal* a = horse ? horse->getComponent<MAnimal>() : nullptr;
    Entity* buttons = findEntity(hudnames::ridingButtons);
    const bool controls = !gm.isGameOver && buttons && buttons->activeInHierarchy();
    if (!autopilot || !a || !controls || Time::scale() == 0.f) return b.hands.letGo();
    b.hands.act(*autopilot, *a, b.scheme);
}

// The first-hurdle tutorial waits for any press; a held Enter is one press, then let go.
void answerTutorial(game::GameManager& gm) {
    Bot& b = bot();
    const bool up = gm.CPTutorial && gm.CPTutorial->activeInHierarchy();
    if (up != b.holdingKey) {
        Input::simulateKey(Key::Enter, up);
        b.holdingKey = up;
    }
    if (Entity* card = findEntity("JumpTutorial"); card && card->activeInHierarchy()) {
        if (b.wholeGame)
            tapOn(card->find("Card/OkButton")); // a finger, as everywhere in the whole game
        else
            pressButton(card->find("Card/OkButton"));
    }
}

// The first ride's controls tutorial: the tile of the scheme the bot steers by, tapped, then a
// wait through the confirmation until the mount button is back. True while it holds the ride.
bool answerControlsTutorial() {
    Entity* tutorial = findEntity(hudnames::tutorial);
    if (!tutorial || !tutorial->activeInHierarchy()) return false;
    if (Entity* choose = tutorial->find(hudnames::tutorialChoose); choose && choose->activeInHierarchy()) {
        const char* tile = hudnames::chooseWheel;
        if (bot().scheme == game::SteeringScheme::Tilt) tile = hudnames::chooseTilt;
        if (bot().scheme == game::SteeringScheme::Buttons) tile = hudnames::chooseButtons;
        tapOn(choose->find(std::string("Card/") + tile));
        return true;
    }
    Entity* mount = findEntity(hudnames::mountButton);
    return !mount || !mount->activeInHierarchy();
}

void finish(game::GameManager& gm) {
    Bot& b = bot();
    const game::GameUI* display = game::GameUI::instance.get();
    const bool won = display && display->win;
    b.won = won;
    b.last = RideLine{.chapter = b.chapter,
                      .level = b.level,
                      .horse = game::RideSelection::horseIndex,
                      .won = won,
                      .seconds = Time::now() - b.mountedAt,
                      .faults = gm.penalties,
                      .coins = gm.collectedCash};
    ++b.ridden;
    if (won) ++b.completed;
    const std::string what = "bot: " + std::string(sceneOf(b.chapter)) + " level " + std::to_string(b.level) +
                             (won ? " complete: " : " failed: ");
    switch (gm.rules().readouts) {
    case game::Readouts::Race:
        Log::info(what, gm.rider ? gm.rider->getComponent<MAnimal>()->checkpointsCrossed : 0, " of ",
                  game::GameManager::Ch2Waypointcounter, " gates, ", gm.timeLimit() - gm.remainingTime, " s");
        break;
    case game::Readouts::Scores:
        Log::info(what, gm.MyScore, " points to Stefen ", gm.StefenScore, " and Jason ", gm.JasonScore,
                  " in ", gm.Chapter3Time, " s");
        break;
    case game::Readouts::Course:
        Log::info(what, gm.hurdlesCrossed, " fences, ", gm.penalties, " faults, ", gm.collectedCash,
                  " coins, ", gm.remainingTime, " s left");
        break;
    }
    b.hands.letGo();
    if (b.holdingKey) {
        Input::simulateKey(Key::Enter, false);
        b.holdingKey = false;
    }
    enter(Stage::Finished);
}

void next() {
    Bot& b = bot();
    b.last.cashAfter = game::Progress::getInt(game::keys::cash);
    RideLog::add(b.last);
    const bool won = b.won;
    const int levels = levelsIn(b.chapter);
    // One more try at a failed level, then on to the next, as a patient player would.
    int nextLevel = b.level + 1;
    if (!won && b.retries < 1) {
        ++b.retries;
        nextLevel = b.level;
    } else {
        b.retries = 0;
    }
    if (nextLevel > levels) {
        if (b.allChapters && b.chapter < 3) {
            ++b.chapter;
            nextLevel = 1;
        } else {
            Log::info("bot: rode ", b.ridden, " levels, completed ", b.completed, "; cash ",
                      game::Progress::getInt(game::keys::cash));
            // Home by the result panel's button, through the loading screen, and stop there.
            if (game::GameUI* display = game::GameUI::instance.get()) {
                display->Home();
                enter(Stage::GoingHome);
            } else {
                AppLoop::quit();
            }
            return;
        }
    }
    loadLevel(nextLevel);
}

// On a complete panel, the x2 reward once, when an ad is ready for it: the ad runs to its end,
// and the panel pays the reward again.
void watchForDouble() {
    Bot& b = bot();
    const game::GameUI* display = game::GameUI::instance.get();
    const game::LevelCompleteUI* panel = display ? display->levelCompleteUI.get() : nullptr;
    if (b.rewardAsked && panel && panel->doubled() && !b.rewardSeen) {
        b.rewardSeen = true;
        Log::info("bot: the x2 reward paid ", panel->TotalReward, " more; cash ",
                  game::Progress::getInt(game::keys::cash));
    }
    if (b.rewardAsked || !panel || !panel->paid() || panel->doubled()) return;
    Entity* button = panel->rewardedbutton.get();
    if (!button || !button->activeInHierarchy()) return;
    if (Time::realNow() - b.since < 1.0) return; // a look at the reward first
    if (!game::AdsManager::Instance()->IsRewardedAdAvailable()) return;
    b.rewardAsked = true;
    Log::info("bot: watching the x2 reward's ad");
    tapOn(button);
}

bool rideScene() {
    return game::Chapters::ridden(Scenes::activeName()) != nullptr;
}

// A ride scene has come up with its own manager: the level it holds is the one chosen.
void rideBegins(game::GameManager& gm) {
    Bot& b = bot();
    b.riding = &gm;
    b.chapter = game::GameManager::ChapterNo;
    b.level = game::GameManager::LevelNo;
    // Free roam has one level, ridden again and again: its rides are counted by the seconds they
    // have grown to (30 more a win).
    if (!game::Chapters::of(b.chapter).progressKey)
        b.level = std::max(1, game::Progress::getInt(game::keys::ch3Time) / 30);
    Log::info("bot: riding ", sceneOf(b.chapter), " level ", b.level, " with the ",
              game::SteeringChoice::name(game::SteeringChoice::current()), " steering");
    enter(Stage::WaitingToMount);
}

// A full-screen ad: closed by its button once it lets the player (else the network's player
// closes it). True while one is up.
bool adUp() {
    if (!AdNetwork::fullScreen()) return false;
    HomeWalk::answerAd(bot().finger);
    return true;
}

// The result panel is up: the ride is logged once it has paid, then Next after a win, one more go
// after a failure (and one more), else home.
void answerResult() {
    Bot& b = bot();
    Entity* panel = findEntity(b.won ? hudnames::levelComplete : hudnames::levelFail);
    if (!panel) return;
    b.last.cashAfter = game::Progress::getInt(game::keys::cash);
    const int fails = b.won ? 0 : b.failsInARow + 1;
    const char* button = b.won ? "Next" : fails <= 2 ? "Restart" : "Home";
    if (!b.finger.tap(under(panel, button))) return;
    b.failsInARow = fails;
    RideLog::add(b.last);
    if (b.failsInARow > 4) {
        Log::error("bot: ", sceneOf(b.chapter), " level ", b.level, " failed ", b.failsInARow,
                   " times in a row; stopping");
        AppLoop::quit();
    }
    enter(Stage::Leaving);
}

void stepWholeGame(game::GameManager* gm) {
    Bot& b = bot();
    if (b.finger.down()) return b.finger.lift();
    switch (b.stage) {
    case Stage::Home:
        // The first scene comes in behind the splash; the player starts from there.
        if (!game::SplashScreen::startupDone()) return b.walk.arrive();
        if (Scenes::activeName() != "Home") return enter(Stage::Leaving);
        switch (b.walk.step(b.restartDone)) {
        case HomeWalk::Outcome::RideChosen:
            return enter(Stage::Loading);
        case HomeWalk::Outcome::QuitAsked:
            if (!HomeWalk::gameDone()) {
                b.restartAsked = true;
                Log::info("bot: quitting half-way, to start the app again");
            } else {
                Log::info("bot: every level of every chapter done in ", RideLog::count(), " rides; cash ",
                          game::Progress::getInt(game::keys::cash));
            }
            return;
        default:
            return;
        }
    case Stage::Loading:
        // The loading screen; an interstitial may hold the ride back until it is closed.
        if (adUp()) return;
        if (gm && gm != b.riding.get() && rideScene()) return rideBegins(*gm);
        // A tap that led nowhere: look again.
        if (Scenes::activeName() == "Home" && !game::SceneLoader::current() &&
            Time::realNow() - b.since > 20.0) {
            b.walk.arrive();
            enter(Stage::Home);
        }
        return;
    case Stage::Finished:
        if (adUp()) {
            b.since = Time::realNow();
            return;
        }
        // Long enough to see the result panel fill in.
        if (Time::realNow() - b.since >= 2.0) answerResult();
        return;
    case Stage::Leaving:
        if (adUp()) return;
        if (Scenes::activeName() == "Home" && !game::SceneLoader::current()) {
            b.walk.arrive();
            return enter(Stage::Home);
        }
        if (gm && gm != b.riding.get() && rideScene()) return rideBegins(*gm);
        return;
    default:
        return;
    }
}

void step() {
    Bot& b = bot();
    if (AppLoop::quitting()) return;
    game::GameManager* gm = game::GameManager::instance.get();
    if (b.wholeGame && b.stage != Stage::WaitingToMount && b.stage != Stage::Riding) return stepWholeGame(gm);
    switch (b.stage) {
    case Stage::Loading:
        // The first scene comes in behind the splash; the bot starts from there.
        if (!game::SplashScreen::startupDone()) return;
        // At home a player looks round before choosing a level, and the menu's ads come in.
        if (Scenes::activeName() == "Home" && !b.loadAsked && Time::realNow() - b.since < 2.0) return;
        if (Scenes::activeName() != sceneOf(b.chapter) && !b.loadAsked) {
            loadLevel(b.level);
            return;
        }
        // Until the new scene is active, the manager found is the old scene's.
        if (!gm || gm == b.leaving.get() || Scenes::activeName() != sceneOf(b.chapter)) return;
        b.leaving = nullptr;
        b.riding = gm;
        b.loadAsked = false;
        if (gm->rules().course)
            Log::info("bot: riding ", sceneOf(b.chapter), " level ", b.level, " (",
                      gm->currentLevel().hurdles.size(), " fences, ", gm->currentLevel().time,
                      " s) with the ", game::SteeringChoice::name(game::SteeringChoice::current()),
                      " steering");
        else
            Log::info("bot: riding ", sceneOf(b.chapter), " level ", b.level, " with the ",
                      game::SteeringChoice::name(game::SteeringChoice::current()), " steering");
        enter(Stage::WaitingToMount);
        return;
    case Stage::WaitingToMount:
        if (!gm || gm != b.riding.get()) return enter(b.wholeGame ? Stage::Leaving : Stage::Loading);
        if (Time::realNow() - b.since < 1.0) return; // let the scene settle, as a player looks round
        b.scheme = game::SteeringChoice::current();
        if (answerControlsTutorial()) return;
        tapOn(findEntity(hudnames::mountButton));
        if (!autopilotOf(*gm)) {
            if (gm->rules().course)
                gm->entity().addComponent<CourseRider>()->direct = false;
            else
                gm->entity().addComponent<GateRider>();
        }
        b.scheme = game::SteeringChoice::current();
        b.mountedAt = Time::now();
        enter(Stage::Riding);
        return;
    case Stage::Riding:
        if (!gm || gm != b.riding.get()) return enter(b.wholeGame ? Stage::Leaving : Stage::Loading);
        answerTutorial(*gm);
        ride(*gm);
        if (gm->isGameOver) finish(*gm);
        // A ride that never ends (stuck horse, frozen clock) is given up after five minutes.
        else if (Time::realNow() - b.since > 300.0) {
            Log::error("bot: level ", b.level, " did not end; giving up on it");
            gm->endRide(game::RideEnd::outOfTimeOrFaults());
        }
        return;
    case Stage::GoingHome:
        if (Scenes::activeName() != "Home" || game::SceneLoader::current()) {
            b.since = Time::realNow();
            return;
        }
        if (Time::realNow() - b.since >= 1.0) {
            Log::info("bot: back home");
            AppLoop::quit();
        }
        return;
    case Stage::Finished:
        // An ad on the screen plays out first (the network's player closes it).
        if (AdNetwork::fullScreen()) {
            b.since = Time::realNow();
            return;
        }
        if (ScriptedPlayer::watchesRewardedAds) watchForDouble();
        // Long enough to see the result panel fill in.
        if (Time::realNow() - b.since >= 4.0) next();
        return;
    default:
        return;
    }
}

} // namespace

void ScriptedPlayer::installWholeGame(const std::string& dataDir) {
    bot() = Bot{};
    RideLog::clear();
    Bot& b = bot();
    b.wholeGame = true;
    b.restartDone = RideLog::resume(dataDir);
    if (b.restartDone) Log::info("bot: the app started again; going on from what the store shows");
    b.walk.arrive();
    enter(Stage::Home);
    World::get().addSystem(Phase::Input, "bot", step);
}

bool ScriptedPlayer::restartAsked() {
    return bot().restartAsked;
}

void ScriptedPlayer::install(int chapter, int firstLevel, bool allChapters) {
    bot() = Bot{};
    RideLog::clear();
    bot().chapter = chapter >= 1 && chapter <= 3 ? chapter : 1;
    bot().level = firstLevel < 1 ? 1 : firstLevel;
    bot().allChapters = allChapters;
    enter(Stage::Loading);
    World::get().addSystem(Phase::Input, "bot", step);
}

int ScriptedPlayer::levelsRidden() {
    return bot().ridden;
}
int ScriptedPlayer::levelsCompleted() {
    return bot().completed;
}

} // namespace gallop::content
