// What a horse's rank means in the showroom, apart from any scene: how ranks climb with the
// show-jumping levels done, how full the rank bar is, how big the horse stands, which tack the
// stage shows and which achievements a return home announces. The ride has rules of its own for
// the same ranks (TackRule); these are the stage's.
#pragma once

#include <optional>
#include <vector>

#include "game/ride/TackRule.h"

namespace gallop::game {

class ShowroomRules {
public:
    static constexpr int kSeededHorses = 6;
    static constexpr int kTopRank = 6;
    // The ranks a first run starts the six horses on.
    static constexpr int kSeedRanks[kSeededHorses] = {1, 1, 2, 3, 4, 5};

    // Raises RANKS (indexed by horse; missing horses are skipped) for LEVELSPLAYED, one row at a
    // time, so a horse can climb several steps at once; only an exact match climbs, so a rank out
    // of the table's range is left as it is.
    static void raise(std::vector<int>& ranks, int levelsPlayed);

    // The rank bar's fill; nothing for a negative rank, which leaves the bar as it was.
    static std::optional<float> rankFill(int rank);
    // The step written to the log beside the bar (1 to 5); 0 writes nothing.
    static int rankStep(int rank);

    // The stage's uniform scale for a horse; nothing where the horse keeps its scale (the sixth
    // horse and above, rank 6, a negative rank).
    static std::optional<float> scale(int horseIndex, int rank);

    // The pieces the stage switches on for the horse on show, by its rank and the levels done,
    // in the order they are shown (repeats kept).
    static std::vector<TackPiece> tack(int rank, int levelsPlayed);

    // The achievements a return home with LEVELSPLAYED claims, in order; 0 is claimed without a
    // notice, 1 to 4 each have one. Claimed ones are filtered by the caller's flags.
    static std::vector<int> claims(int levelsPlayed);
    static constexpr int kAchievements = 5;
    // The notice text of achievement 1 to 4; empty for 0 and anything else.
    static const char* noticeText(int achievement);
};

} // namespace gallop::game
