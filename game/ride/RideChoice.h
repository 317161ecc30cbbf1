// The ride the player has chosen, handed from the menus (or the command line, or the bot) to the
// ride scene that starts next: chapter, level and the race length that goes with the level. This is
// the only writer of GameManager::ChapterNo, LevelNo and Ch2Waypointcounter; everyone else reads
// them there. They live for the process and are never saved.
#pragma once

#include "game/ride/ChapterRecord.h"

namespace gallop::game {

class GameManager;

class RideChoice {
public:
    // Each refuses (logged) a chapter or level that does not exist and keeps what was chosen; the
    // result says whether the choice was taken whole.
    // A level of a chapter, as a level button chooses it.
    static bool choose(int chapter, int level);
    // The chapter alone, as the chapter cards choose it; the level stays as it was.
    static bool chooseChapter(int chapter);
    // The level of the chapter chosen, with its race length.
    static bool chooseLevel(int level);
    // For tests: every ride global back as a fresh process has it: chapter 1, level 8, race length
    // 8, horse 0, no level counts from the content, no finished ride for the camera, no hurdle to
    // jump next.
    static void reset();

    // The record of the chapter chosen.
    static const ChapterRecord& chapter();

private:
    friend class GameManager;
    static inline int chapterNo_ = 1;
    static inline int levelNo_ = 8;
    static inline int waypoints_ = 8;
};

} // namespace gallop::game
