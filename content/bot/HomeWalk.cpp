#include "content/bot/HomeWalk.h"

#include <algorithm>
#include <string>

#include "content/builders/HomeActionBar.h"
#include "content/builders/HomeDialogPanels.h"
#include "content/builders/ShowroomPanels.h"
#include "content/records/StableBook.h"
#include "content/scenes/HomeScene.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/ChapterSelection.h"
#include "game/menus/HomeCamera.h"
#include "game/menus/HomePanels.h"
#include "game/menus/HorseSelection.h"
#include "game/menus/RiderSelection.h"
#include "game/progress/CashBank.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"

namespace gallop::content {
namespace {

namespace home = homenames;
namespace shop = showroomnames;
namespace dialog = dialognames;
namespace bar = actionnames;

// A person takes a moment between touches, and a longer look round on the very first visit,
// when the rank notice comes up after two seconds.
constexpr double kBetweenTouches = 0.25;
constexpr double kFirstLook = 3.0;
constexpr double kLookRound = 0.5;
// Free roam is done once it has been won this many times (each win lengthens the next ride).
constexpr int kFreeRoamWins = 3;
constexpr int kFirstFreeRoamSeconds = 30;

bool shown(Entity* e) {
    return e && e->activeInHierarchy();
}

} // namespace

Entity* under(Entity* root, const std::string& name) {
    if (!root) return nullptr;
    if (name.find('/') != std::string::npos) return root->find(name);
    for (Transform* c : root->transform().children()) {
        if (c->entity().name() == name) return &c->entity();
        if (Entity* deeper = under(&c->entity(), name)) return deeper;
    }
    return nullptr;
}

namespace {

Entity* shownChild(Entity* root, const char* path) {
    Entity* e = under(root, path);
    return shown(e) ? e : nullptr;
}

bool freeRoamDone() {
    return game::Progress::getInt(game::keys::ch3Time) >= kFirstFreeRoamSeconds * (kFreeRoamWins + 1);
}

// The chapter the player is working through, or 0 when all are done.
int chapterToRide() {
    for (int c = 1; c <= game::Chapters::kCount; ++c) {
        const game::ChapterRecord& r = game::Chapters::of(c);
        if (r.progressKey ? game::Chapters::levelsDone(c) < r.levels : !freeRoamDone()) return c;
    }
    return 0;
}

bool horseOwned(const std::vector<int>& costs, int i) {
    return i >= 0 && size_t(i) < costs.size() &&
           game::HorseSelection::owned(costs[size_t(i)], game::keys::horse(i));
}

// The first of the shop's items (after the free one) not owned whose price the cash covers; -1
// for none.
int affordable(const std::vector<int>& costs, std::string (*key)(int)) {
    const int cash = game::CashBank::AccountBalance();
    for (size_t i = 0; i < costs.size(); ++i)
        if (!game::HorseSelection::owned(costs[i], key(int(i))) && costs[i] <= cash) return int(i);
    return -1;
}

// The best horse the player has: the last owned one in showroom order.
int bestHorse(const std::vector<int>& costs) {
    int best = 0;
    for (size_t i = 0; i < costs.size(); ++i)
        if (horseOwned(costs, int(i))) best = int(i);
    return best;
}

} // namespace

// ---- the finger ----

bool Finger::tap(Entity* e) {
    return tapAlong(e, 0.5f);
}

bool Finger::tapAlong(Entity* e, float share) {
    const ui::Rect* r = shown(e) ? e->getComponent<ui::Rect>() : nullptr;
    if (!r || down_) return false;
    const ui::Box box = r->screenBox();
    // Where the control shows: its middle, or else the first spot of it that nothing covers (a
    // banner ad over half a button leaves the other half to tap).
    auto hits = [e](Vec2 at) {
        for (Entity* hit = ui::UiSystem::pick(at); hit; hit = hit->parent())
            if (hit == e) return true;
        return false;
    };
    const float xs[] = {share, 0.25f, 0.75f, 0.1f, 0.9f};
    const float ys[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};
    for (float fy : ys)
        for (float fx : xs) {
            const Vec2 at{box.min.x + box.width() * fx, box.min.y + box.height() * fy};
            if (!hits(at)) continue;
            at_ = at;
            // As the screen reports a finger: the game's input sees the touch and the UI reads
            // it from there.
            Input::simulateTouch(kId, at_, TouchPhase::Began);
            down_ = true;
            return true;
        }
    return false;
}

void Finger::lift() {
    if (!down_) return;
    Input::simulateTouch(kId, at_, TouchPhase::Ended);
    down_ = false;
}

// ---- the walk ----

void HomeWalk::arrive() {
    arrivedAt_ = Time::realNow();
    finger_.lift();
    afterLift_ = Outcome::Touched;
}

bool HomeWalk::gameDone() {
    return chapterToRide() == 0;
}

bool HomeWalk::restartDue(bool restartDone) {
    // Half-way: once the first chapter is half done.
    const int half = std::max(1, game::Chapters::of(1).levels / 2);
    return !restartDone && game::Chapters::levelsDone(1) >= half && !gameDone();
}

bool HomeWalk::answerAd(Finger& finger) {
    Entity* ads = findEntity("HouseAds");
    Entity* full = ads ? under(ads, "FullScreen") : nullptr;
    if (!shown(full)) return false;
    // The close button comes once the ad's countdown has run.
    if (finger.tap(shownChild(full, "Card/Close"))) Log::info("bot: closing the ad");
    return true;
}

bool HomeWalk::answerOverlays() {
    if (answerAd(finger_)) return true;
    for (const char* name : {shop::shortCash, shop::achievement})
        if (Entity* d = findEntity(name)) {
            if (finger_.tap(under(d, "Card/OK"))) Log::info("bot: OK on the ", name, " dialog");
            return true;
        }
    // The first-run notice goes at any touch.
    if (Entity* notice = findEntity(shop::rankNotice)) {
        if (finger_.tap(under(notice, "Card"))) Log::info("bot: the first-run rank notice, tapped away");
        return true;
    }
    return false;
}

// One change of every setting, a touch at a time, then the panel closed.
bool HomeWalk::walkSettings() {
    Entity* panel = findEntity(dialog::settings);
    if (!panel) return false;
    struct Touch {
        std::string name;
        float along;
    };
    static const Touch kTouches[] = {
        {dialog::musicLevel, 0.3f}, {dialog::effectsLevel, 0.7f},
        {dialog::music, 0.5f},      {dialog::effects, 0.5f},
        {dialog::buttons, 0.5f},    {dialog::invert, 0.5f},
        {dialog::colourSafe, 0.5f}, {std::string(dialog::textSize) + "1", 0.5f},
        {dialog::medium, 0.5f},     {dialog::close, 0.5f},
    };
    const size_t count = sizeof kTouches / sizeof kTouches[0];
    // Done already (the store shows the last change): straight to the close button.
    if (game::Progress::getInt(game::keys::qualityLevel) == 1) settingsStep_ = int(count) - 1;
    const Touch& t = kTouches[size_t(settingsStep_) % count];
    if (finger_.tapAlong(under(panel, t.name), t.along))
        Log::info("bot: settings: ", t.name);
    else
        Log::error("bot: the settings panel has no '", t.name, "' to touch");
    ++settingsStep_;
    return true;
}

HomeWalk::Outcome HomeWalk::step(bool restartDone) {
    restartDone_ = restartDone;
    if (finger_.down()) {
        // What a touch leads to happens as the finger comes up.
        finger_.lift();
        const Outcome led = afterLift_;
        afterLift_ = Outcome::Touched;
        return led;
    }
    const double now = Time::realNow();
    if (now - touchedAt_ < kBetweenTouches) return Outcome::Looking;
    const bool firstEver = game::Progress::getInt(game::keys::levelsPlayed) == 0 && touchedAt_ < 0;
    if (now - arrivedAt_ < (firstEver ? kFirstLook : kLookRound)) return Outcome::Looking;
    touchedAt_ = now;
    if (answerOverlays()) return Outcome::Touched;
    if (findEntity(dialog::settings)) return walkSettings() ? Outcome::Touched : Outcome::Looking;
    if (Entity* quit = findEntity(dialog::quit)) {
        if (restartDue(restartDone) || gameDone()) {
            if (finger_.tap(under(quit, dialog::quitButton))) afterLift_ = Outcome::QuitAsked;
            return Outcome::Touched;
        }
        finger_.tap(under(quit, dialog::stay));
        return Outcome::Touched;
    }
    return walkTo();
}

HomeWalk::Outcome HomeWalk::walkTo() {
    Entity* canvas = findEntity(home::canvas);
    auto* panels = canvas ? canvas->getComponent<game::HomePanels>() : nullptr;
    game::HorseSelection* horses = panels ? panels->horseSelection.get() : nullptr;
    game::RiderSelection* riders =
        panels && panels->riderShop ? panels->riderShop->getComponent<game::RiderSelection>() : nullptr;
    if (!panels || !horses || !riders) {
        if (!saidNoMenus_) Log::error("bot: the home screen has no menus to walk");
        saidNoMenus_ = true;
        return Outcome::Looking;
    }
    Entity* up = panels->shown();
    const std::string on = up ? up->name() : "";
    const bool atMenu = on == home::mainMenu;
    auto back = [&] {
        return finger_.tap(up ? under(up, "Back") : nullptr) ? Outcome::Touched : Outcome::Looking;
    };
    auto touch = [&](Entity* e) { return finger_.tap(e) ? Outcome::Touched : Outcome::Looking; };
    const int shownHorse = game::HomeCamera::horseIndex;

    // The settings once, with a change of each; then, half-way, a quit and a fresh start.
    if (game::Progress::getInt(game::keys::qualityLevel) != 1 || restartDue(restartDone_) || gameDone()) {
        const bool settings = game::Progress::getInt(game::keys::qualityLevel) != 1;
        if (!atMenu) return back();
        return touch(findEntity(settings ? bar::settings : bar::quit));
    }

    // A horse the cash now buys: walked to in the showroom, then PLAY leads to its shop card.
    if (const int h = affordable(horses->costs, game::keys::horse); h >= 0) {
        if (atMenu) return touch(findEntity(shownHorse == h ? home::playButton : shop::nextHorse));
        if (on == shop::horseShop) {
            if (shownHorse != h) return touch(under(up, shop::nextHorse));
            if (!finger_.tap(shownChild(up, shop::buyButton))) return Outcome::Looking;
            Log::info("bot: buying horse ", h, " for ", horses->costs[size_t(h)]);
            return Outcome::Touched;
        }
        return back();
    }
    // A rider likewise, in the rider shop next to the horses.
    if (const int r = affordable(riders->costs, game::keys::rider); r >= 0) {
        if (atMenu) return touch(findEntity(shop::shopButton));
        if (on == shop::horseShop) return touch(under(up, shop::ridersButton));
        if (on == shop::riderShop) {
            if (game::RiderSelection::riderIndex != r) return touch(under(up, shop::nextHorse));
            if (!finger_.tap(shownChild(up, shop::buyButton))) return Outcome::Looking;
            Log::info("bot: buying rider ", r, " for ", riders->costs[size_t(r)]);
            return Outcome::Touched;
        }
        return back();
    }

    // The next level of the chapter under way, on the best horse the player has.
    const int chapter = chapterToRide();
    const int best = bestHorse(horses->costs);
    if (atMenu) return touch(findEntity(shownHorse == best ? home::playButton : shop::nextHorse));
    // Out of the shops by their back buttons: the shops move the banner ad to the bottom corner,
    // where it would cover the chapter card's START, and the main menu puts it back on top.
    if (on == home::chapterPanel) {
        if (chapter == 3) {
            if (!finger_.tap(under(up, home::freeRoamButton))) return Outcome::Looking;
            afterLift_ = Outcome::RideChosen;
            return Outcome::Touched;
        }
        const int card = game::ChapterSelection::chapterIndex + 1;
        if (card < chapter) return touch(under(up, home::nextButton));
        if (card > chapter) return touch(under(up, home::previousButton));
        return touch(under(up, home::startButton));
    }
    for (size_t i = 0; i < panels->levelPanels.size(); ++i) {
        if (up != panels->levelPanels[i].get()) continue;
        if (int(i) + 1 != chapter) return back();
        const int level = game::Chapters::levelsDone(chapter) + 1;
        if (!finger_.tap(under(up, "Levels/View/Grid/Inset/Level" + std::to_string(level)))) {
            Log::error("bot: level ", level, " of chapter ", chapter, " is not on the level panel");
            return Outcome::Looking;
        }
        afterLift_ = Outcome::RideChosen;
        return Outcome::Touched;
    }
    return back();
}

} // namespace gallop::content
