// What makes one chapter's rides its own: where it is ridden, how many levels the content gives it
// and what opens them, the rules its ride manager, display and ride start apply, what a win pays
// and what it writes to the store. One record per chapter, all of them in Chapters.cpp; code that
// treats chapters differently reads these fields instead of asking which chapter it is.
#pragma once

#include <vector>

namespace gallop::game {

// What the clock does besides counting.
enum class ClockRule {
    TimeAndFaults, // running out of time, or faults past the allowance, fails the ride
    CountsOnly,    // the ride is decided elsewhere (the race); the clock may run below 0
    Scores,        // when time is up the scores decide the ride
};

// Where the clock starts.
enum class TimeLimit {
    Level,  // the level record's time
    Earned, // the stored allowance that each win lengthens ("Ch3Time"), 30 s on the first ride
    Scene,  // the scene's own Chapter3Time (the race clock)
};

// What the display's three readouts show, and with them the fail panel's breakdown.
enum class Readouts {
    Course, // cash, faults against the allowance, hurdles against the course
    Race,   // the player's distance, each opponent's gates
    Scores, // the player's, Stefen's and Jason's points
};

// What a win writes to the store; every win write reaches the disk at once.
enum class WinWrite {
    RaiseToLevel, // the chapter's progress key rises to the level won, never falls
    AddSeconds,   // the earned time grows by `winSeconds`
};

// A stage of the chapter's progress that brings something new, announced on the level panel.
struct ProgressNotice {
    int progress;
    const char* text;
};

// Opponents brought in by the stored value of `key` reaching `first` and `second`; the hint on the
// sprint button lights when it is exactly `sprintHintAt`.
struct OpponentRule {
    const char* key = nullptr; // none: the chapter rides alone
    int first = 0;
    int second = 0;
    int sprintHintAt = -1; // -1: no hint
};

// The complete panel's pay: base cash `fixed` + the coins collected (when `coins`) + `perPoint`
// for each of the player's points, less `perFault` for each fault, plus the random bonus.
struct Reward {
    int fixed = 0;
    bool coins = false;
    int perPoint = 0;
    int perFault = 0;
};

struct ChapterRecord {
    int number = 0;
    const char* scene = "";

    // ---- levels and what opens them ----
    // Highest level completed; none for a chapter without a level list, which starts at once.
    const char* progressKey = nullptr;
    // How many levels the content holds (published by the content when it loads its records).
    int levels = 0;
    // Show-jumping levels to complete before the chapter opens (never more than chapter 1 has).
    int opensAfter = 0;
    std::vector<ProgressNotice> notices;
    // The level choice's log line and analytics event ("LevelPlayScene", "LevelNoPlay").
    const char* logLine = nullptr;
    const char* event = nullptr;
    const char* eventParameter = nullptr;

    // ---- the ride ----
    int hiddenContent = 1;     // the entry of the ride manager's `chapters` this chapter hides
    bool levelScenery = false; // each level has its scenery under "Levels"
    // A course of hurdles: linked in riding order, the guide and the first-hurdle tutorial, tack
    // and size by the horse's rank.
    bool course = false;
    bool raceGates = false;           // the race waypoints count passes; extra obstacles by race length
    bool startingGate = false;        // the ride starts in a gate whose doors open; the camera follows later
    bool stamina = false;             // sprinting draws on stamina
    bool sprintAfterFirstWin = false; // no sprint controls until a first level is won
    bool opponentsTireWithTime = false; // the opponents' stamina grows with the earned time
    TimeLimit timeLimit = TimeLimit::Level;
    ClockRule clock = ClockRule::TimeAndFaults;
    OpponentRule opponents;

    // ---- the display ----
    Readouts readouts = Readouts::Course;
    const char* captions[3] = {"", "", ""};
    const char* winBanner = "";
    const char* failBanner = "";
    // The line the intro banner slides in with at the start of a level: entry n - 1 for level n,
    // null where a level has none and for levels past the list; `everyIntro`, when set, for every
    // level. With `firstIntroAfterTutorial`, level 1 says its line only once the first-ride
    // tutorial is done: on the very first ride the tutorial's own closing greets the player.
    std::vector<const char*> intros;
    const char* everyIntro = nullptr;
    bool firstIntroAfterTutorial = false;

    // ---- the result ----
    Reward reward;
    bool showsTimeTaken = false;
    WinWrite winWrite = WinWrite::RaiseToLevel;
    const char* winKey = nullptr;
    int winSeconds = 0;

    // The race length of a level, in waypoints: so level 1 ends at the eighth waypoint of the
    // first lap and level 3 exactly at the end of it. Written with every level choice, whatever
    // the chapter, so that it always goes with the level chosen.
    static int raceLength(int level) { return 2 * level + 6; }
    // The race rules judge up to four laps of twelve waypoints.
    static constexpr int kMostRaceGates = 48;
};

} // namespace gallop::game
