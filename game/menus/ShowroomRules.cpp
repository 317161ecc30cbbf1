/*
 * Turns levels done and horse ranks into what the showroom displays. The functions hold no state
 * and touch no store: raise changes the caller's ranks in place, and the rest map their arguments
 * to a value, a list or nothing.
 */
#include "game/menus/ShowroomRules.h"

namespace gallop::game {

void ShowroomRules::raise(std::vector<int>& ranks, int L) {
    struct Row {
        int levels;
        int horses; // horses 0 to horses - 1 are tested
        int from;
    };
    // Rows must stay in rising order of `from`, since each can feed the next. With L = 8, horse 0
    // at rank 0 goes to 1, 2 and then 3, while horse 1 at rank 0 stays there because the first row
    // covers horse 0 alone.
    static constexpr Row rows[] = {{4, 1, 0}, {6, 2, 1}, {8, 3, 2}, {10, 4, 3}, {12, 5, 4}};
    for (const Row& row : rows) {
        if (L < row.levels) continue;
        for (int h = 0; h < row.horses && size_t(h) < ranks.size(); ++h)
            if (ranks[size_t(h)] == row.from) ranks[size_t(h)] = row.from + 1;
    }
    // The last row only for the last level exactly.
    if (L == 13)
        for (int h = 0; h < kSeededHorses && size_t(h) < ranks.size(); ++h)
            if (ranks[size_t(h)] == 5) ranks[size_t(h)] = 6;
}

// Each rank adds a fifth, so rank 3 fills 0.6; ranks 5 and 6 both show a full bar.
std::optional<float> ShowroomRules::rankFill(int rank) {
    if (rank < 0) return std::nullopt;
    if (rank >= 5) return 1.f;
    return 0.2f * float(rank);
}

int ShowroomRules::rankStep(int rank) {
    return rank < 1 ? 0 : (rank > 5 ? 5 : rank);
}

std::optional<float> ShowroomRules::scale(int horseIndex, int rank) {
    if (horseIndex > 4 || rank < 0 || rank > 5) return std::nullopt;
    // Rank 0 stands at 1.25 and rank 5 at 1.5.
    return 1.25f + 0.05f * float(rank);
}

// Both limits must be met, so a rank 5 horse at L = 7 gets only the first three groups, 12 pieces.
std::vector<TackPiece> ShowroomRules::tack(int r, int L) {
    std::vector<TackPiece> out;
    // Arrays are named from horse 0: {0, p} is Horse1Saddle[p].
    if (L >= 3 && r >= 1) out.push_back({0, 0});
    if (L >= 5 && r >= 2) out.insert(out.end(), {{1, 0}, {1, 2}, {0, 2}});
    if (L >= 7 && r >= 3)
        out.insert(out.end(), {{2, 0}, {0, 3}, {1, 3}, {2, 2}, {2, 3}, {3, 0}, {3, 2}, {3, 3}});
    if (L >= 9 && r >= 4) out.insert(out.end(), {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}});
    if (L >= 11 && r >= 5) out.insert(out.end(), {{4, 0}, {4, 1}, {4, 2}, {4, 3}});
    return out;
}

std::vector<int> ShowroomRules::claims(int L) {
    std::vector<int> out;
    // The first four match one exact count, so L = 5 claims nothing; from 12 on, 4 is returned
    // every time and the caller's flags must drop the repeats.
    if (L == 4) out.push_back(0);
    if (L == 6) out.push_back(1);
    if (L == 8) out.push_back(2);
    if (L == 10) out.push_back(3);
    if (L >= 12) out.push_back(4);
    return out;
}

const char* ShowroomRules::noticeText(int achievement) {
    switch (achievement) {
    case 1:
        return "Achievement Unlocked : HEADSTALL IS UNLOCKED";
    case 2:
        return "Achievement Unlocked : REINS IS UNLOCKED";
    case 3:
        return "Achievement Unlocked : SADDLE IS UNLOCKED";
    case 4:
        return "Achievement Unlocked : READY TO PERFORM IN FRONT OF AUDIENCE";
    default:
        return "";
    }
}

} // namespace gallop::game
