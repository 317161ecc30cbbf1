/*
 * Runs one ride from scene set-up to its single result. onStart links the hurdles, dresses the
 * selected horse and sets the clock by the chapter's rules; once StartTimer is called, TimerTick
 * counts the seconds and ends the ride where the clock rule says so. endRide sets the banners and
 * leads, after a wait, to SetLevelComplete or SetLevelFalied. The first of those two to set
 * isGameOver decides the result, and a win is stored before its panel is shown. Frame by frame,
 * the manager handles either the sprint stamina or the tutorial overlay.
 */
#include "game/ride/GameManager.h"

#include "animal/MAnimal.h"
#include "animal/MMount.h"
#include "animal/MRider.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"
#include "game/ride/Chapters.h"
#include "game/ride/Hurdle.h"
#include "game/ride/RideDisplay.h"
#include "game/ride/RideLinks.h"
#include "game/ride/RideSelection.h"
#include "game/ride/TackRule.h"

namespace gallop::game {

// callLater and callRepeating are given these names as strings, so a name, "SetLevelFalied"
// included, must be spelt the same here and where it is scheduled.
GALLOP_REGISTER(GameManager, .method("offRider", &GameManager::offRider)
                                 .method("StartTimer", &GameManager::StartTimer)
                                 .method("TimerTick", &GameManager::TimerTick)
                                 .method("SetLevelFalied", &GameManager::SetLevelFalied)
                                 .method("Walk", &GameManager::Walk)
                                 .method("winNoti", &GameManager::winNoti)
                                 .routine("SetLevelComplete", &GameManager::SetLevelComplete)
                                 .routine("walkfunc", &GameManager::walkfunc)
                                 .property("TestLevel", &GameManager::TestLevel)
                                 .property("Testing", &GameManager::Testing)
                                 .property("remainingTime", &GameManager::remainingTime)
                                 .property("penalties", &GameManager::penalties)
                                 .property("collectedCash", &GameManager::collectedCash)
                                 .property("hurdlesCrossed", &GameManager::hurdlesCrossed)
                                 .property("isGameOver", &GameManager::isGameOver)
                                 .property("finished", &GameManager::finished)
                                 .property("StefenScore", &GameManager::StefenScore)
                                 .property("JasonScore", &GameManager::JasonScore)
                                 .property("MyScore", &GameManager::MyScore)
                                 .property("Chapter3Time", &GameManager::Chapter3Time)
                                 .property("FailDone", &GameManager::FailDone)
                                 .property("Pstamina", &GameManager::Pstamina)
                                 .property("PstaminaMax", &GameManager::PstaminaMax)
                                 .property("CpTurorialDone", &GameManager::CpTurorialDone))

namespace {

// An index out of range and an empty reference both give null after a log line, so a missing piece
// is skipped and the ride goes on. WHAT names the list in the log.
Entity* at(const std::vector<Ref<Entity>>& list, int index, const char* what) {
    Entity* e = index >= 0 && size_t(index) < list.size() ? list[size_t(index)].get() : nullptr;
    if (!e) Log::error("GameManager: ", what, "[", index, "] is missing");
    return e;
}

void show(const std::vector<Ref<Entity>>& list, int index, const char* what, bool on = true) {
    if (Entity* e = at(list, index, what)) e->setActive(on);
}

void showObject(Entity* e, bool on) {
    if (e) e->setActive(on);
}

void speedDownThrice(MAnimal* animal) {
    if (!animal) return;
    for (int i = 0; i < 3; ++i) animal->speedDown();
}

constexpr const char* tickName = "TimerTick";
const char* const saddleNames[5] = {"Horse1Saddle", "Horse2Saddle", "Horse3Saddle", "Horse4Saddle",
                                    "Horse5Saddle"};

} // namespace

// LevelNo counts from 1, so a LevelNo of 0 gives index -1, caught before the cast to size_t. The
// fallback level is static because a reference to it is returned.
const Level& GameManager::currentLevel() const {
    static const Level none{};
    const int i = LevelNo - 1;
    if (i >= 0 && size_t(i) < levelsData.size()) return levelsData[size_t(i)];
    if (!levelErrorLogged_)
        Log::error("GameManager: no level ", LevelNo, " among ", levelsData.size(), " levels");
    levelErrorLogged_ = true;
    return none;
}

// HORSE must be 0 to 4, as it indexes the array unchecked.
const std::vector<Ref<Entity>>& GameManager::saddles(int horse) const {
    const std::vector<Ref<Entity>>* all[5] = {&Horse1Saddle, &Horse2Saddle, &Horse3Saddle, &Horse4Saddle,
                                              &Horse5Saddle};
    return *all[horse];
}

Entity* GameManager::selectedHorse() const {
    return at(horses, RideSelection::horseIndex, "horses");
}

MAnimal* GameManager::riddenAnimal() const {
    Entity* horse = rider.get();
    if (!horse) return nullptr;
    if (auto* a = horse->getComponent<MAnimal>()) return a;
    return horse->getComponentInChildren<MAnimal>(true);
}

// ---- set-up ----

void GameManager::onCreate() {
    // Published now as well as at start, so that components starting before this one never see the
    // manager of the scene that was left.
    instance = this;
    setUpChapterContent();
}

void GameManager::setUpChapterContent() {
    const ChapterRecord& r = rules();
    show(chapters, r.hiddenContent, "chapters", false);
    if (r.stamina) {
        // Horse 0 gets 3 and horse 4 gets 11. updateStamina drains one unit per second, so this is
        // the length of a full sprint in seconds.
        PstaminaMax = 2.f * float(RideSelection::horseIndex) + 3.f;
        if (ui::Slider* bar = Slider.get()) bar->maxValue = PstaminaMax;
    }
    if (!r.raceGates) return;
    struct Row {
        int above;
        int hudle;
    };
    // A hurdle appears only when the count is above its threshold: 12 shows none, 17 shows entries
    // 3 and 1 (17 > 12 and 17 > 16), and from 25 on all four stand.
    for (Row row : {Row{12, 3}, Row{16, 1}, Row{20, 2}, Row{24, 0}})
        if (Ch2Waypointcounter > row.above) show(Hudles, row.hudle, "Hudles");
}

void GameManager::onStart() {
    const ChapterRecord& r = rules();
    RideLinks::showBannerAtTop();
    // Has to come before the scenery, hurdles and clock are chosen: LevelNo refers to the ride
    // choice itself and changes with this call.
    if (Testing) RideChoice::chooseLevel(TestLevel);
    if (r.levelScenery) {
        if (Entity* levels = findEntity("Levels")) {
            if (Entity* scenery = levels->child(size_t(LevelNo - 1)))
                scenery->setActive(true);
            else
                Log::error("GameManager: 'Levels' has no scenery for level ", LevelNo);
        } else {
            Log::error("GameManager: no active 'Levels' object");
        }
    }
    // A previous scene may have left the ride paused.
    Audio::setPaused(false);
    Time::setScale(1.f);
    if (r.course) linkHurdles();
    // A stored 0 means no time has been earned. Without the 30 the clock would start at 0 and the
    // first tick would end the ride. timeLimit() reads Chapter3Time further down, so this must
    // come first.
    if (r.timeLimit == TimeLimit::Earned) {
        Chapter3Time = Progress::getInt(keys::ch3Time);
        if (Chapter3Time == 0) {
            Progress::setInt(keys::ch3Time, 30);
            Chapter3Time = 30;
        }
    }
    Entity* horse = selectedHorse();
    showObject(horse, true);
    if (Entity* player = at(riders, 1, "riders")) {
        auto* mount = horse ? horse->getComponentInChildren<MMount>(true) : nullptr;
        // The mount is handed over before the rider object is activated, so the rider already has
        // it when it becomes active. Inside this block r is the rider, not the chapter rules.
        if (auto* r = player->getComponent<MRider>())
            r->setStoredMount(mount);
        else
            Log::error("GameManager: riders[1] has no MRider");
        player->setActive(true);
    }
    dressHorse();
    rider = horse;
    instance = this;
    remainingTime = timeLimit();
    hurdlesCrossed = 0;
    if (RideDisplay* d = RideDisplay::find()) d->UpdateInfo(collectedCash, penalties, 0, remainingTime);
    RideLinks::setMusicVolume(0.15f);
}

void GameManager::linkHurdles() {
    const auto& hurdles = currentLevel().hurdles;
    if (hurdles.empty()) Log::error("GameManager: level ", LevelNo, " has no hurdles");
    Hurdle* before = nullptr;
    for (size_t i = 0; i < hurdles.size(); ++i) {
        Entity* e = at(hurdles, int(i), "hurdles");
        if (!e) continue;
        e->setActive(true);
        auto* h = e->getComponent<Hurdle>();
        if (!h) {
            Log::error("GameManager: hurdle '", e->name(), "' has no Hurdle");
            continue;
        }
        // Goes by position in the list, so the last entry must exist and carry a Hurdle for the
        // course to have a final one.
        h->isFinal = i + 1 == hurdles.size();
        if (i == 0) RideLinks::setCurrentHurdle(&e->transform());
        // `before` is the last usable hurdle, so gaps are bridged: if entry 1 of 3 is missing,
        // entry 0 leads to entry 2.
        if (before) before->nextHurdle = h;
        before = h;
    }
}

void GameManager::showAllTack() {
    for (int s = 0; s < 5; ++s)
        for (int p = 0; p < 4; ++p) show(saddles(s), p, saddleNames[s]);
}

void GameManager::dressHorse() {
    const int index = RideSelection::horseIndex;
    // Tack by rank applies only to a chapter with a course, and a horse past index 4 has no tack
    // list of its own.
    if (index > 4 || !rules().course) {
        showAllTack();
        return;
    }
    Entity* horse = selectedHorse();
    const int rank = horse ? Progress::getInt(keys::horseRank(*horse)) : 0;
    // With no horse the rank counts as 0 and takes this path too; offRider then finds no horse and
    // returns.
    if (rank <= 4) {
        callLater("offRider", 0.1f);
        return;
    }
    for (int p = 0; p < 4; ++p) show(saddles(index), p, saddleNames[index]);
    show(Envir, 0, "Envir");
}

void GameManager::offRider() {
    Entity* horse = selectedHorse();
    if (!horse) return;
    const auto outfit = TackRule::forRank(Progress::getInt(keys::horseRank(*horse)), Chapters::levelsDone(1));
    if (outfit.scale) {
        horse->transform().setLocalScale(Vec3(*outfit.scale));
        // The player's rider stays with every horse, sized to it: a young horse carries a rider
        // in its own proportion, who stands beside it at the same scale and keeps it in the saddle
        // (a seated rider takes the seat's scale).
        if (Entity* player = at(riders, 1, "riders"); player && !player->transform().parent())
            player->transform().setLocalScale(Vec3(*outfit.scale));
    }
    for (const TackPiece& t : outfit.pieces) show(saddles(t.saddles), t.piece, saddleNames[t.saddles]);
    if (outfit.envir) show(Envir, 0, "Envir");
}

// ---- clock and outcome ----

void GameManager::showInfo() {
    if (RideDisplay* d = RideDisplay::find())
        d->UpdateInfo(collectedCash, penalties, hurdlesCrossed, remainingTime);
}

void GameManager::StartTimer() {
    // A second start would run two countdowns at once, at twice the speed.
    if (!isCalling(tickName)) callRepeating(tickName, 1.f, 1.f);
}

void GameManager::TimerTick() {
    // Once finished is set the number stands still but the ticks go on, so faults made while a win
    // is waiting are still judged below.
    if (!finished) --remainingTime;
    showInfo();
    // Without an overlay to dismiss, freezing the ride would leave it frozen for good.
    if (LevelNo == 1 && hurdlesCrossed == 1 && !CpTurorialDone && CPTutorial) {
        // dismissTutorial sets the scale back to 1 on the next press. CpTurorialDone keeps later
        // ticks, with the hurdle count still at 1, from freezing the ride again.
        Time::setScale(0.f);
        CPTutorial->setActive(true);
        CpTurorialDone = true;
    }
    if (FailDone) return;
    switch (rules().clock) {
    case ClockRule::TimeAndFaults:
        // Using up the allowance is no loss: with 2 penalties allowed, 2 ride on and 3 end it.
        // Time is up at 0, not below.
        if (remainingTime >= 1 && penalties <= currentLevel().allowedPenalties) return;
        endRide(RideEnd::outOfTimeOrFaults());
        return;
    case ClockRule::Scores:
        if (remainingTime > 0) return;
        // A tie with either opponent is a loss.
        endRide(RideEnd::timeUp(MyScore > JasonScore && MyScore > StefenScore));
        return;
    // The count may run past 0 here without ending the ride; the result has to come through
    // another call.
    case ClockRule::CountsOnly:
        return;
    }
}

int GameManager::timeLimit() const {
    switch (rules().timeLimit) {
    case TimeLimit::Level:
        return currentLevel().time;
    // One field serves two rules: in free roam onStart has replaced Chapter3Time with the stored
    // seconds, while for the race onStart leaves the component's own value in place.
    case TimeLimit::Earned:
    case TimeLimit::Scene:
        return Chapter3Time;
    }
    return Chapter3Time;
}

void GameManager::endRide(const RideEnd& end) {
    if (end.freezesClock) finished = true;
    if (end.clockEnded) FailDone = true;
    if (end.sound) RideLinks::playSound(end.sound);
    if (end.earlySlowAfter > 0.f) callLater("Walk", end.earlySlowAfter);
    if (end.won) {
        if (end.winBannerAfter > 0.f)
            callLater("winNoti", end.winBannerAfter);
        else
            winNoti();
        // The completion runs the end steps itself, as it does when started by name.
        startRoutine(SetLevelComplete(int(end.resultAfter)));
        return;
    }
    // A loss can arrive while a win is still waiting for its result, so the win image is taken
    // down as well.
    if (RideDisplay* d = RideDisplay::find()) {
        showObject(d->failImage(), true);
        showObject(d->winImage(), false);
    }
    callLater("SetLevelFalied", end.resultAfter);
    endSteps();
}

void GameManager::winNoti() {
    RideDisplay* d = RideDisplay::find();
    if (!d) return;
    Entity* fail = d->failImage();
    // A win banner delayed by winBannerAfter can come due after a loss has been shown, and must
    // not cover it.
    if (fail && fail->activeInHierarchy()) return;
    showObject(d->winImage(), true);
}

// The same for every end of a ride: the horse slows 1.5 s later, the riding controls go and the
// camera turns to its finished view.
void GameManager::endSteps() {
    rideEnded_ = true;
    callLater("Walk", 1.5f);
    if (RideDisplay* d = RideDisplay::find()) showObject(d->ridingButtons(), false);
    RideLinks::Finishednow = true;
}

void GameManager::SetLevelFalied() {
    // Both outcomes can be pending for one ride; the later one stops at this flag.
    if (isGameOver) return;
    isGameOver = true;
    showInfo();
    cancelCalls(tickName);
    if (RideDisplay* d = RideDisplay::find()) d->ShowLevelFailedUI();
}

Routine GameManager::SetLevelComplete(int T) {
    endSteps();
    co_await Seconds{float(T)};
    if (isGameOver) co_return;
    showInfo();
    // Faults picked up during the wait turn the win into a loss. SetLevelFalied must be called
    // while isGameOver is still false, or it would return without showing its panel.
    if (rules().clock == ClockRule::TimeAndFaults && penalties > currentLevel().allowedPenalties) {
        SetLevelFalied();
        finished = true;
        co_return;
    }
    isGameOver = true;
    cancelCalls(tickName);
    recordWin();
    if (RideDisplay* d = RideDisplay::find()) d->ShowLevelCompleteUI();
}

void GameManager::recordWin() {
    const ChapterRecord& r = rules();
    if (!r.winKey) return;
    switch (r.winWrite) {
    case WinWrite::RaiseToLevel:
        Progress::raise(r.winKey, LevelNo);
        break;
    case WinWrite::AddSeconds:
        // Adds to what is stored: 60 becomes 90 with winSeconds at 30. The next free-roam ride
        // takes this total as its clock.
        Progress::setInt(r.winKey, Progress::getInt(r.winKey) + r.winSeconds);
        break;
    }
    // A win must survive the app being killed before its panel pays, whatever the key's own
    // flush policy says of other writes.
    if (!flushesAtOnce(r.winKey)) Progress::flush();
}

void GameManager::Walk() {
    speedDownThrice(riddenAnimal());
}

// Slows the horse as Walk does, with the wait built in. After the wait, reach members through
// self, not this.
Routine GameManager::walkfunc() {
    // Usually run by a hurdle; the manager may be gone by the time the wait is over.
    Ref<GameManager> self = this;
    co_await Seconds{1.5f};
    if (self) speedDownThrice(self->riddenAnimal());
}

// ---- every frame ----

void GameManager::onUpdate() {
    const ChapterRecord& r = rules();
    // Only one branch runs. A chapter record with both flags set would never reach
    // dismissTutorial, and its frozen tutorial would stay up.
    if (r.stamina)
        updateStamina();
    else if (r.course)
        dismissTutorial();
}

void GameManager::updateStamina() {
    if (ui::Slider* bar = Slider.get()) bar->setValue(Pstamina);
    MAnimal* animal = riddenAnimal();
    if (!animal) return;
    if (animal->isSprinting()) {
        Pstamina -= Time::delta();
        if (Pstamina <= 0.f) animal->setSprint(false);
    }
    // Refills at half the drain rate: 3 units last 3 s of sprinting and take 6 s to return.
    // isSprinting is asked again because setSprint(false) above may have changed the answer.
    if (!animal->isSprinting() && Pstamina < PstaminaMax) Pstamina += 0.5f * Time::delta();
}

void GameManager::dismissTutorial() {
    Entity* overlay = CPTutorial.get();
    // Without the test for a visible overlay, a press at any moment of the ride would put the time
    // scale back to 1, whatever had changed it.
    if (!overlay || !overlay->activeInHierarchy() || !Input::anyPressBegan()) return;
    Time::setScale(1.f);
    overlay->setActive(false);
}

} // namespace gallop::game
