// The chapter 1 tack rule by rank and progress: size, the pieces the ridden horse can be seen
// wearing, and when the arena dressing comes back.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ride/TackRule.h"

namespace gallop::game {
namespace {

struct TackCase {
    int rank, levelsPlayed;
    float scale; // 0 when the size is left alone
    std::vector<int> horse0Pieces;
    bool envir;
};

std::vector<int> piecesOf(const TackRule::Outfit& o, int saddles) {
    std::vector<int> out;
    for (auto& t : o.pieces)
        if (t.saddles == saddles) out.push_back(t.piece);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

TEST(TackRuleTest, SizeAndVisiblePiecesByRankAndProgress) {
    const std::vector<TackCase> cases = {
        {0, 0, 0.75f, {}, false},
        {1, 0, 0.80f, {0}, false},
        {2, 5, 0.85f, {0}, false}, // the second row needs six levels played
        {2, 6, 0.85f, {0, 2}, false},
        {3, 13, 0.90f, {0, 2, 3}, true}, // piece 1 waits for rank 4
        {4, 10, 0.95f, {0, 1, 2, 3}, false},
        {4, 7, 0.95f, {0, 2}, false},
        {5, 0, 1.00f, {0}, false},
        {6, 0, 0.f, {0}, false}, // beyond the sized ranks the authored size stays
        {-1, 20, 0.f, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + ", levels " + std::to_string(c.levelsPlayed));
        const auto o = TackRule::forRank(c.rank, c.levelsPlayed);
        if (c.scale > 0.f) {
            ASSERT_TRUE(o.scale.has_value());
            EXPECT_FLOAT_EQ(*o.scale, c.scale);
        } else {
            EXPECT_FALSE(o.scale.has_value());
        }
        EXPECT_EQ(piecesOf(o, 0), c.horse0Pieces);
        EXPECT_EQ(o.envir, c.envir);
    }
}

TEST(TackRuleTest, OtherHorsesPiecesFollowTheRiddenHorsesRank) {
    const auto o = TackRule::forRank(4, 10);
    EXPECT_EQ(piecesOf(o, 1), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(piecesOf(o, 2), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(piecesOf(o, 3), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(piecesOf(o, 4).empty()) << "the last horse's tack needs rank 5 or thirteen levels";
    EXPECT_EQ(piecesOf(TackRule::forRank(0, 13), 4), (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
} // namespace gallop::game
