// The manager of a ride scene (show jumping, the lap race or free roam): it sets the level up from the
// ride selection, runs the clock and the sprint stamina, and takes the ride's one result. Hurdles,
// checkpoints, the race and the result panels reach it through GameManager::instance.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/ui/Slider.h"
#include "game/ride/Level.h"
#include "game/ride/RideChoice.h"
#include "game/ride/RideEnd.h"

namespace gallop {
class MAnimal;
}

namespace gallop::game {

class GameManager : public Component {
    GALLOP_COMPONENT(GameManager)
public:
    // The manager of the ride scene now running; reads as null once its scene is gone.
    static inline Ref<GameManager> instance;
    std::vector<Ref<Entity>> chapters; // 0 hidden in chapter 2, 1 hidden in chapters 1 and 3
    std::vector<Ref<Entity>> horses;   // in the showroom's order; all start hidden
    std::vector<Ref<Entity>> riders;   // 1 the player's (with an MRider), 2 and 0 the opponents'
    std::vector<Level> levelsData;     // chapter 1 level n is entry n - 1
    int TestLevel = 1;
    bool Testing = false;
    // The ride choice, read here and written only through RideChoice.
    static inline const int& LevelNo = RideChoice::levelNo_;
    static inline const int& Ch2Waypointcounter = RideChoice::waypoints_;
    static inline const int& ChapterNo = RideChoice::chapterNo_;
    int remainingTime = 120;
    int penalties = 0;
    int collectedCash = 0;
    int hurdlesCrossed = 0;
    std::vector<Ref<Entity>> Horse1Saddle; // tack of horse 0; pieces 0 to 3 are used
    std::vector<Ref<Entity>> Horse2Saddle;
    std::vector<Ref<Entity>> Horse3Saddle;
    std::vector<Ref<Entity>> Horse4Saddle;
    std::vector<Ref<Entity>> Horse5Saddle; // tack of horse 4
    std::vector<Ref<Entity>> Envir;        // 0: scenery shown with the rider in chapter 1
    bool isGameOver = false;
    bool finished = false;
    int StefenScore = 0;
    int JasonScore = 0;
    int MyScore = 0;
    int Chapter3Time = 300;
    std::vector<Ref<Entity>> AIHorses;
    Ref<Entity> waypoints;
    bool FailDone = false;
    float Pstamina = 3.f;
    float PstaminaMax = 0.f;
    Ref<ui::Slider> Slider; // the stamina bar
    std::vector<Ref<Entity>> Hudles;
    Ref<Entity> rider; // the ridden horse's object, despite the name
    Ref<Entity> CPTutorial;
    bool CpTurorialDone = false;

    // Entry LevelNo - 1 of levelsData; an empty level (logged) when there is no such entry.
    const Level& currentLevel() const;

    // The chapter 1 rider, size and tack rule for horses of rank 4 or less.
    void offRider();

    // The rules of the chapter being ridden.
    static const ChapterRecord& rules() { return RideChoice::chapter(); }
    // The seconds the clock started from: the level's time, the earned free-roam time or the
    // race clock.
    int timeLimit() const;

    // Ends the ride, whatever ended it: the result is taken after the end's wait, the banners and
    // the crowd say how it went, and the end steps run (the horse slows to a walk 1.5 s later,
    // the riding controls go, the camera turns to its finished view). A later end of the same ride
    // (the clock failing a completion that is still waiting) may change the banners, but the
    // first result taken stands.
    void endRide(const RideEnd& end);
    // The win banner, unless the fail banner is already up; called by name.
    void winNoti();
    // The ride has ended, however it ended, from its first end step on: nobody rides the horse
    // any more, though the result may still be seconds away.
    bool rideEnded() const { return rideEnded_; }

    // The clock: starts the countdown once the ride begins.
    void StartTimer();
    // One second of the countdown, called by name.
    void TimerTick();
    void SetLevelFalied();
    Routine SetLevelComplete(int T);
    // Three speed steps down on the ridden horse: a gallop comes down to a walk.
    void Walk();
    Routine walkfunc();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    void setUpChapterContent();
    void linkHurdles();
    void dressHorse();
    void showAllTack();
    void updateStamina();
    void dismissTutorial();
    void endSteps();
    void recordWin();
    void showInfo();
    Entity* selectedHorse() const;
    MAnimal* riddenAnimal() const;
    const std::vector<Ref<Entity>>& saddles(int horse) const;

    bool rideEnded_ = false;
    mutable bool levelErrorLogged_ = false; // asked for every second: a missing level is logged once
};

} // namespace gallop::game
