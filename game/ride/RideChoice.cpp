/*
 * Stores the chosen chapter, level and race length, checking each request before anything is
 * overwritten. The chapter has to be settled first, because a level is checked against whichever
 * chapter is stored at that moment. A refused level therefore makes choose put the earlier chapter
 * back.
 */
#include "game/ride/RideChoice.h"

#include "engine/core/Log.h"
#include "game/ride/Chapters.h"
#include "game/ride/RideLinks.h"
#include "game/ride/RideSelection.h"

namespace gallop::game {

bool RideChoice::choose(int chapter, int level) {
    const int was = chapterNo_;
    if (!chooseChapter(chapter)) return false;
    if (chooseLevel(level)) return true;
    // Half a choice would ride a level of one chapter in another.
    chapterNo_ = was;
    return false;
}

bool RideChoice::chooseChapter(int chapter) {
    if (!Chapters::exists(chapter)) {
        Log::error("ride choice: there is no chapter ", chapter, "; keeping chapter ", chapterNo_);
        return false;
    }
    chapterNo_ = chapter;
    return true;
}

bool RideChoice::chooseLevel(int level) {
    const ChapterRecord& c = chapter();
    // A record whose level count is 0 or less is bounded by mostLevels instead. With a count of
    // 10, levels 1 and 10 pass while 0 and 11 are refused.
    const int most = c.levels > 0 ? c.levels : Chapters::mostLevels(c.number);
    if (level < 1 || level > most) {
        Log::error("ride choice: chapter ", c.number, " has no level ", level, " (1 to ", most,
                   "); keeping level ", levelNo_);
        return false;
    }
    levelNo_ = level;
    // Set together with the level, so the race length cannot lag behind it.
    waypoints_ = ChapterRecord::raceLength(level);
    return true;
}

void RideChoice::reset() {
    chapterNo_ = 1;
    levelNo_ = 8;
    waypoints_ = 8;
    RideSelection::horseIndex = 0;
    Chapters::forgetLevels();
    RideLinks::Finishednow = false;
    RideLinks::setCurrentHurdle(nullptr);
}

const ChapterRecord& RideChoice::chapter() {
    return Chapters::of(chapterNo_);
}

} // namespace gallop::game
