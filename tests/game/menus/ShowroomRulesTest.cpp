/*
 * Pins down the showroom's progression rules as plain functions of levels played, horse index and
 * rank, with no world or store behind them. ShowroomRules::raise edits a list of ranks in place,
 * while the other functions return their answer. The bar fill and the scale come back as an empty
 * optional where the rules give no value. Expected results are written out as literals, so a
 * changed threshold has to be changed here too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/menus/ShowroomRules.h"

namespace gallop::game::test {
namespace {

using Ranks = std::vector<int>;
// The index is the horse and the value its rank. Horses 0 and 1 share rank 1 and the rest sit
// higher, so one call shows both who climbs and who is already past the threshold.
const Ranks kSeeded{1, 1, 2, 3, 4, 5};

TEST(ShowroomRulesTest, RanksClimbAtEachThresholdAndSeveralStepsAtOnce) {
    struct Case {
        Ranks before;
        int levels;
        Ranks after;
    };
    // From the seeded ranks, 6, 8, 10 and 12 levels lift horses to ranks 2, 3, 4 and 5. At 8,
    // horses 0 to 2 reach 3, while horses 3 to 5, already at 3 or more, keep their rank. No row
    // lowers a rank.
    const Case cases[] = {
        {kSeeded, 0, kSeeded},
        {kSeeded, 3, kSeeded},
        {{0, 0, 0, 0, 0, 0}, 4, {1, 0, 0, 0, 0, 0}},
        {kSeeded, 5, kSeeded},
        {kSeeded, 6, {2, 2, 2, 3, 4, 5}},
        {kSeeded, 8, {3, 3, 3, 3, 4, 5}},
        {kSeeded, 10, {4, 4, 4, 4, 4, 5}},
        // Horse 0, seeded and never raised, climbs four steps in one call.
        {kSeeded, 12, {5, 5, 5, 5, 5, 5}},
        // Only horse 0 climbs from 0; the others start higher.
        {{0, 0, 0, 0, 0, 0}, 12, {5, 0, 0, 0, 0, 0}},
        {kSeeded, 13, {6, 6, 6, 6, 6, 6}},
        // Only the last level exactly takes rank 5 on to 6.
        {kSeeded, 14, {5, 5, 5, 5, 5, 5}},
        // The sixth horse climbs only from 5; the fifth only to 5 below level 13.
        {{5, 5, 5, 5, 4, 4}, 12, {5, 5, 5, 5, 5, 4}},
        // Ranks outside the table are left alone, whatever the progress.
        {{-1, 7, 6, -5, 9, 100}, 13, {-1, 7, 6, -5, 9, 100}},
        {{6, 6, 6, 6, 6, 6}, 4, {6, 6, 6, 6, 6, 6}},
        // Fewer horses than six: the missing ones are skipped.
        {{0, 1}, 13, {6, 6}},
    };
    for (const Case& c : cases) {
        // raise works in place, so it gets a copy and the case stays intact for the failure
        // message. That message reads before[0], so a new case needs at least one horse.
        Ranks r = c.before;
        ShowroomRules::raise(r, c.levels);
        EXPECT_EQ(r, c.after) << "levels " << c.levels << ", first rank " << c.before[0];
    }
}

TEST(ShowroomRulesTest, TheBarFillsByFifthsAndTheScaleGrowsByRank) {
    struct Case {
        int rank;
        std::optional<float> fill;
        int step;
    };
    // Rank 0 is an empty bar, while a negative rank has no fill at all. Above 5 both fill and step
    // stay at their top: rank 40 gives 1.0 and 5.
    const Case bars[] = {{-1, std::nullopt, 0}, {0, 0.f, 0}, {1, 0.2f, 1}, {2, 0.4f, 2}, {3, 0.6f, 3},
                         {4, 0.8f, 4},          {5, 1.f, 5}, {6, 1.f, 5},  {40, 1.f, 5}};
    for (const Case& c : bars) {
        const auto fill = ShowroomRules::rankFill(c.rank);
        // Stops the test when presence differs, so the dereferences below only run when both
        // values exist.
        ASSERT_EQ(fill.has_value(), c.fill.has_value()) << "rank " << c.rank;
        if (fill) {
            EXPECT_FLOAT_EQ(*fill, *c.fill) << "rank " << c.rank;
        }
        EXPECT_EQ(ShowroomRules::rankStep(c.rank), c.step) << "rank " << c.rank;
    }

    struct Scale {
        int horse;
        int rank;
        std::optional<float> scale;
    };
    // Each present value is 1.25 plus 0.05 per rank, whichever horse it is: horse 3 at rank 3
    // gives 1.40. Horses 5 and 9 and ranks -1 and 6 have no scale.
    const Scale scales[] = {{0, 0, 1.25f},         {0, 1, 1.3f},         {1, 2, 1.35f},
                            {3, 3, 1.4f},          {2, 4, 1.45f},        {4, 5, 1.5f},
                            {4, 6, std::nullopt},  {5, 0, std::nullopt}, {5, 5, std::nullopt},
                            {0, -1, std::nullopt}, {9, 2, std::nullopt}};
    for (const Scale& c : scales) {
        const auto s = ShowroomRules::scale(c.horse, c.rank);
        ASSERT_EQ(s.has_value(), c.scale.has_value()) << "horse " << c.horse << " rank " << c.rank;
        if (s) {
            EXPECT_FLOAT_EQ(*s, *c.scale) << "horse " << c.horse << " rank " << c.rank;
        }
    }
}

TEST(ShowroomRulesTest, TackNeedsBothTheLevelsAndTheRank) {
    using P = TackPiece;
    struct Case {
        int rank;
        int levels;
        std::vector<P> pieces;
    };
    // Both limits apply: rank 1 after 6 levels and rank 5 after only 4 each give just {0, 0}. The
    // lists are compared with their order and repeats, so at rank 5 and 11 levels {3, 0}, {3, 2}
    // and {3, 3} are expected twice.
    const Case cases[] = {
        {1, 2, {}},
        {0, 13, {}},
        {1, 3, {{0, 0}}},
        {1, 6, {{0, 0}}},
        // Horse 0 at rank 2 after level 6 wears its pieces 0 and 2.
        {2, 6, {{0, 0}, {1, 0}, {1, 2}, {0, 2}}},
        {3,
         7,
         {{0, 0}, {1, 0}, {1, 2}, {0, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 2}, {2, 3}, {3, 0}, {3, 2}, {3, 3}}},
        {5, 11, {{0, 0}, {1, 0}, {1, 2}, {0, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 2},
                 {2, 3}, {3, 0}, {3, 2}, {3, 3}, {0, 1}, {1, 1}, {2, 1}, {3, 0},
                 {3, 1}, {3, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}},
        {5, 4, {{0, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowroomRules::tack(c.rank, c.levels), c.pieces)
            << "rank " << c.rank << " levels " << c.levels;
}

TEST(ShowroomRulesTest, EachAchievementBelongsToItsLevel) {
    struct Case {
        int levels;
        std::vector<int> claims;
    };
    // Claims 0 to 3 come only at exactly 4, 6, 8 and 10 levels, so 5 or 7 yields nothing. Claim 4
    // is different: it is returned at 12 and still at 13 and 20.
    const Case cases[] = {{0, {}}, {3, {}},   {4, {0}}, {5, {}},   {6, {1}},  {7, {}},  {8, {2}},
                          {9, {}}, {10, {3}}, {11, {}}, {12, {4}}, {13, {4}}, {20, {4}}};
    for (const Case& c : cases) EXPECT_EQ(ShowroomRules::claims(c.levels), c.claims) << "levels " << c.levels;
    // noticeText is compared as a C string, by its characters and not by its address.
    EXPECT_STREQ(ShowroomRules::noticeText(4),
                 "Achievement Unlocked : READY TO PERFORM IN FRONT OF AUDIENCE");
    EXPECT_STREQ(ShowroomRules::noticeText(0), "");
}

} // namespace
} // namespace gallop::game::test
