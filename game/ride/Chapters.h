// The chapters of the game, one record each (Chapters.cpp), and the readings of the stored progress
// that every screen shares: how far a chapter has got, which of its levels are open, whether the
// chapter itself is. Stored progress outside what the content holds is clamped as it is read and
// never written back.
#pragma once

#include <string_view>

#include "game/ride/ChapterRecord.h"

namespace gallop::game {

class Chapters {
public:
    static constexpr int kCount = 3;
    // More levels than this is a broken record, not a long chapter.
    static constexpr int kMostLevels = 200;

    // Chapter 1 to kCount; anything else (logged) reads as chapter 1.
    static const ChapterRecord& of(int chapter);
    static bool exists(int chapter) { return chapter >= 1 && chapter <= kCount; }
    // The chapter ridden in SCENE; null for the home scene and the sandboxes.
    static const ChapterRecord* ridden(std::string_view scene);

    // The content says how many levels a chapter has once it has read its records; a count below
    // 1 or above what the chapter's rules can judge is refused (logged) and the old one kept.
    static void setLevels(int chapter, int levels);
    // For tests: no chapter has a level count until the content publishes one.
    static void forgetLevels();
    // The most levels a chapter can have: a race level past this would need a fifth lap.
    static int mostLevels(int chapter);

    // The chapter's stored progress (its highest level completed), kept within 0 and the levels the
    // content holds. 0 for a chapter without a level list.
    static int levelsDone(int chapter);
    // The stored value that brings a chapter's opponents in (its `opponents.key`): the chapter's
    // own progress as every screen reads it, or another key (the earned free-roam time) as it is
    // stored; 0 for a chapter ridden alone.
    static int opponentProgress(const ChapterRecord& rules);
    // Whether opponent INDEX (0 or 1) rides against the player in the chapter now: the first from
    // `opponents.first` on, the second from `opponents.second`.
    static bool opponentRides(const ChapterRecord& rules, int index);
    // Level 1 is always open, and each further one once the one before is completed.
    static bool levelOpen(int chapter, int level);
    static bool chapterOpen(int chapter);
    // The show-jumping progress that opens CHAPTER: its `opensAfter`, or every level of chapter 1
    // when the content holds fewer.
    static int opensAt(int chapter);
    // What reaching PROGRESS brings in CHAPTER, if anything. A stage past the chapter's last level
    // is announced at the last level.
    static const char* notice(int chapter, int progress);
    // The intro banner's line for a level, or null when it has none (an unknown chapter has none).
    static const char* intro(int chapter, int level, bool tutorialDone);
};

} // namespace gallop::game
