/*
 * Builds an outfit from cumulative rows, each appending its pieces once its rank and level
 * thresholds are met.
 */
#include "game/ride/TackRule.h"

namespace gallop::game {

TackRule::Outfit TackRule::forRank(int r, int L) {
    Outfit out;
    // Rank 0 gives 0.75, rank 4 gives 0.95 and rank 5 gives 1.0.
    if (r >= 0 && r <= 5) out.scale = 0.75f + 0.05f * float(r);
    auto all = [&](int saddles) {
        for (int p = 0; p < 4; ++p) out.pieces.push_back({saddles, p});
    };
    if (r >= 1) out.pieces.push_back({0, 0});
    if (L >= 6 && r >= 2) out.pieces.insert(out.pieces.end(), {{1, 0}, {1, 2}, {0, 2}});
    if (L >= 8 && r >= 3) out.pieces.insert(out.pieces.end(), {{1, 3}, {0, 3}, {2, 0}, {2, 2}, {2, 3}});
    if (L >= 10 && r >= 4) {
        out.pieces.insert(out.pieces.end(), {{0, 1}, {1, 1}, {2, 1}});
        all(3);
    }
    if (L >= 12 && r >= 5) all(4);
    // Rank is ignored here, so L 13 with r 5 lists saddles 4 twice.
    if (L >= 13) {
        all(4);
        out.envir = true;
    }
    return out;
}

} // namespace gallop::game
