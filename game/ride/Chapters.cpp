/*
 * Holds the rules of the three chapters in one table, built on first use, and turns stored
 * progress into answers about levels, opponents and unlocks. The records stay fixed apart from
 * their level counts, which setLevels publishes and forgetLevels wipes. A count of 0 means not
 * known yet, and the readings then drop their upper bound instead of closing everything.
 * levelOpen, chapterOpen and, for the race, opponentProgress all go through levelsDone, so they
 * agree on one clamped figure.
 */
#include "game/ride/Chapters.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/progress/Progress.h"
#include "game/progress/ProgressKeys.h"

namespace gallop::game {

namespace {

// Everything that makes the three chapters differ. The level counts come from the content.
std::array<ChapterRecord, Chapters::kCount> makeChapters() {
    ChapterRecord showJumping;
    showJumping.number = 1;
    showJumping.scene = "PlayScene";
    showJumping.progressKey = keys::levelsPlayed;
    // 12 is also the opensAfter of the other two chapters. notice() and opensAt() both lower it to
    // this chapter's level count when that is smaller, so the announcement and the opening stay on
    // the same level.
    showJumping.notices = {{12, "RaceMode & Challenge Mode Is Unlocked"}};
    showJumping.logLine = "LevelPlayScene";
    showJumping.event = "LevelPlayScene";
    showJumping.eventParameter = "LevelNoPlay";
    // An index into the ride manager's `chapters` list, naming the object it hides at set-up; not
    // a chapter number.
    showJumping.hiddenContent = 1;
    showJumping.levelScenery = true;
    showJumping.course = true;
    showJumping.timeLimit = TimeLimit::Level;
    showJumping.clock = ClockRule::TimeAndFaults;
    showJumping.readouts = Readouts::Course;
    showJumping.captions[0] = "CASH";
    showJumping.captions[1] = "FAULTS";
    showJumping.captions[2] = "FENCES";
    showJumping.winBanner = "CLEAR ROUND!";
    showJumping.failBanner = "RIDE OVER";
    // Entry n - 1 is the line for level n. The nullptr holds the place of level 16, which has no
    // intro; without it the lines for 17 to 19 would each move down a level.
    showJumping.intros = {"Let's Learn To Control Your Horse",
                          "Practice To Steer Your Horse",
                          "Take Him To More Spots",
                          "Take Control Of Your Stallion",
                          "It's Time To Make Him Jump!",
                          "Getting Bigger And Stronger",
                          "Avoid Hurdles",
                          "Push Him For Bigger Jumps",
                          "Make Him Familiar",
                          "Stay Focused And Jump Better",
                          "Train Them Well",
                          "Pushing The Limits",
                          "Show Time",
                          "Impress The Crowd",
                          "Taking It To The Next Level",
                          nullptr,
                          "Conquer The Stage",
                          ": Rocking The Show",
                          "Keeping The Winning Streak"};
    showJumping.firstIntroAfterTutorial = true;
    showJumping.reward = {.fixed = 0, .coins = true, .perPoint = 0, .perFault = 50};
    showJumping.showsTimeTaken = true;
    showJumping.winWrite = WinWrite::RaiseToLevel;
    showJumping.winKey = keys::levelsPlayed;

    ChapterRecord race;
    race.number = 2;
    race.scene = "RaceScene";
    race.progressKey = keys::levelsPlayedCh2;
    race.opensAfter = 12;
    // Stages 2 and 4 repeat opponents.first and opponents.second below. opponentRides goes by
    // those numbers alone, so change both places together.
    race.notices = {{1, "Horse Stamina Unlocked"},
                    {2, "Your First Opponent Is Here"},
                    {3, "First Hurdle Is unlocked"},
                    {4, "Your Second Opponent Is Here"},
                    {5, "Second Hurdle Is unlocked"}};
    race.logLine = "LevelRacePlayScene";
    race.event = "LevelRaceScene";
    race.eventParameter = "LevelNoRace";
    race.hiddenContent = 0;
    race.levelScenery = true;
    race.raceGates = true;
    race.startingGate = true;
    race.stamina = true;
    race.sprintAfterFirstWin = true;
    race.timeLimit = TimeLimit::Scene;
    race.clock = ClockRule::CountsOnly;
    race.opponents = {.key = keys::levelsPlayedCh2, .first = 2, .second = 4, .sprintHintAt = 1};
    race.readouts = Readouts::Race;
    race.captions[0] = "DISTANCE";
    race.captions[1] = "RIVAL 1";
    race.captions[2] = "RIVAL 2";
    race.winBanner = "YOU WIN!";
    race.failBanner = "YOU LOST";
    race.intros = {"Let's Cross The Finish Line To Complete The Level",
                   "You Can Sprint Till Stamina Runs Out",
                   "Stay Ahead Of Your Opponent",
                   "Watch Out For Hurdle On The Track",
                   "Another Opponent is Here For Race",
                   "Another Hurdle is Added On The Track"};
    race.firstIntroAfterTutorial = true;
    race.reward = {.fixed = 100, .coins = false, .perPoint = 0, .perFault = 0};
    race.winWrite = WinWrite::RaiseToLevel;
    race.winKey = keys::levelsPlayedCh2;

    ChapterRecord freeRoam;
    freeRoam.number = 3;
    freeRoam.scene = "FreeRoam";
    freeRoam.opensAfter = 12;
    freeRoam.hiddenContent = 1;
    freeRoam.stamina = true;
    freeRoam.opponentsTireWithTime = true;
    freeRoam.timeLimit = TimeLimit::Earned;
    freeRoam.clock = ClockRule::Scores;
    // These thresholds are seconds of earned time, not levels. The ride manager starts the stored
    // time at 30 and a win adds winSeconds, so two wins reach 90 (30, 60, 90) and four reach 150.
    freeRoam.opponents = {.key = keys::ch3Time, .first = 90, .second = 150, .sprintHintAt = 30};
    freeRoam.readouts = Readouts::Scores;
    freeRoam.captions[0] = "YOU";
    freeRoam.captions[1] = "STEFEN";
    freeRoam.captions[2] = "JASON";
    freeRoam.winBanner = "YOU WIN!";
    freeRoam.failBanner = "YOU LOST";
    freeRoam.everyIntro = "Collect Coins & Stay On Top Score To Win";
    freeRoam.reward = {.fixed = 0, .coins = false, .perPoint = 100, .perFault = 0};
    freeRoam.showsTimeTaken = true;
    freeRoam.winWrite = WinWrite::AddSeconds;
    freeRoam.winKey = keys::ch3Time;
    freeRoam.winSeconds = 30;

    return {showJumping, race, freeRoam};
}

// Not const, because setLevels and forgetLevels write the counts in place. The records never move,
// so what of() and ridden() hand out stays valid and shows a count published later.
std::array<ChapterRecord, Chapters::kCount>& table() {
    static std::array<ChapterRecord, Chapters::kCount> chapters = makeChapters();
    return chapters;
}

} // namespace

const ChapterRecord& Chapters::of(int chapter) {
    if (!exists(chapter)) {
        Log::error("chapters: there is no chapter ", chapter, "; reading chapter 1");
        chapter = 1;
    }
    return table()[size_t(chapter - 1)];
}

const ChapterRecord* Chapters::ridden(std::string_view scene) {
    for (const ChapterRecord& c : table())
        if (scene == c.scene) return &c;
    return nullptr;
}

int Chapters::mostLevels(int chapter) {
    if (!exists(chapter)) return 0;
    if (!of(chapter).raceGates) return kMostLevels;
    // Finds the largest whole n with raceLength(0) + n * perLevel within kMostRaceGates. This
    // relies on the race growing by the same number of gates with each level.
    const int perLevel = ChapterRecord::raceLength(1) - ChapterRecord::raceLength(0);
    return (ChapterRecord::kMostRaceGates - ChapterRecord::raceLength(0)) / perLevel;
}

void Chapters::setLevels(int chapter, int levels) {
    if (!exists(chapter)) {
        Log::error("chapters: no chapter ", chapter, " to hold ", levels, " levels");
        return;
    }
    if (levels < 1 || levels > mostLevels(chapter)) {
        Log::error("chapters: chapter ", chapter, " cannot have ", levels, " levels (1 to ",
                   mostLevels(chapter), "); keeping ", of(chapter).levels);
        return;
    }
    table()[size_t(chapter - 1)].levels = levels;
}

void Chapters::forgetLevels() {
    for (ChapterRecord& c : table()) c.levels = 0;
}

int Chapters::opponentProgress(const ChapterRecord& rules) {
    const char* key = rules.opponents.key;
    if (!key) return 0;
    // Compares the text, since equal keys need not be the same pointer. The race names its own
    // progress key and gets the clamped count; free roam sets no progress key, so its seconds are
    // read raw.
    if (rules.progressKey && std::string_view(key) == rules.progressKey) return levelsDone(rules.number);
    return Progress::getInt(key);
}

bool Chapters::opponentRides(const ChapterRecord& rules, int index) {
    if (!rules.opponents.key || index < 0 || index > 1) return false;
    return opponentProgress(rules) >= (index == 0 ? rules.opponents.first : rules.opponents.second);
}

int Chapters::levelsDone(int chapter) {
    const ChapterRecord& c = of(chapter);
    if (!c.progressKey) return 0;
    const int stored = Progress::getInt(c.progressKey);
    // A count the content does not give yet (no levels published) only keeps the floor.
    const int most = c.levels > 0 ? c.levels : stored;
    // A stored 15 in a chapter of 10 levels reads as 10, and stays 15 while no count is published.
    // A negative stored value would then put the upper bound below 0, where std::clamp is
    // undefined, hence the max.
    return std::clamp(stored, 0, std::max(most, 0));
}

bool Chapters::levelOpen(int chapter, int level) {
    const ChapterRecord& c = of(chapter);
    if (level < 1 || (c.levels > 0 && level > c.levels)) return false;
    // With 4 levels done, 1 to 5 are open. A chapter without a progress key has 0 done, which
    // leaves level 1 alone open.
    return level <= levelsDone(chapter) + 1;
}

int Chapters::opensAt(int chapter) {
    const int courses = of(1).levels;
    const int needed = of(chapter).opensAfter;
    // With 8 courses published a need of 12 becomes 8; otherwise the chapter would wait for a
    // level that does not exist.
    return courses > 0 ? std::min(needed, courses) : needed;
}

bool Chapters::chapterOpen(int chapter) {
    // exists() is tested first because opensAt would read an unknown chapter as chapter 1.
    return exists(chapter) && levelsDone(1) >= opensAt(chapter);
}

const char* Chapters::notice(int chapter, int progress) {
    const ChapterRecord& c = of(chapter);
    for (const ProgressNotice& n : c.notices) {
        // In a race of 3 levels the notices for 3, 4 and 5 would all fall on stage 3, and the
        // earliest in the list would be returned.
        const int stage = c.levels > 0 ? std::min(n.progress, c.levels) : n.progress;
        if (stage == progress) return n.text;
    }
    return nullptr;
}

const char* Chapters::intro(int chapter, int level, bool tutorialDone) {
    if (!exists(chapter) || level < 1) return nullptr;
    const ChapterRecord& c = of(chapter);
    if (c.everyIntro) return c.everyIntro;
    if (level == 1 && c.firstIntroAfterTutorial && !tutorialDone) return nullptr;
    return size_t(level) <= c.intros.size() ? c.intros[size_t(level - 1)] : nullptr;
}

} // namespace gallop::game
