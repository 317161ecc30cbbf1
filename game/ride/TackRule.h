// Which tack a chapter 1 horse of rank 4 or less wears for its rank and the player's progress, how
// big it is, and whether the arena dressing comes back. The rows switch on pieces of
// every horse's array by the ridden horse's rank; only the ridden horse's own pieces can be seen.
#pragma once

#include <optional>
#include <vector>

namespace gallop::game {

struct TackPiece {
    int saddles; // 0 for Horse1Saddle (horse 0) ... 4 for Horse5Saddle (horse 4)
    int piece;
    bool operator==(const TackPiece&) const = default;
};

class TackRule {
public:
    struct Outfit {
        std::vector<TackPiece> pieces; // in the order the rows show them, repeats kept
        std::optional<float> scale;    // uniform scale, for ranks 0 to 5 only
        bool envir = false;            // Envir[0] is shown again
    };
    static Outfit forRank(int rank, int levelsPlayed);
};

} // namespace gallop::game
