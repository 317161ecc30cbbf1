// A board's figures read as figures: read back from the painted texture the way a rider sees them,
// a 3 stays a 3 (not a reversed E) at every board size the qualities paint, alone or beside another
// figure, and the figures of a number keep their reading order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/builders/PlayLook.h"

namespace gallop::content {
namespace {

using Figure = std::array<std::string, 5>; // rows from the top, '#' ink, '.' paper

// Ink is the dark blue-black; paper is near white and the rim is red, both bright in red.
bool ink(const Texture& t, int x, int y) {
    return t.get(x, y).r < 0.4f;
}

// The figures on a board, found from the extent of the ink alone (not from the painter's layout):
// 3-cell figures one cell apart, 5 cells high.
std::vector<Figure> figuresOn(const Texture& t) {
    int x0 = t.width(), x1 = -1, y0 = t.height(), y1 = -1;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (ink(t, x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    std::vector<Figure> figures;
    if (x1 < 0) return figures;
    const int cell = (y1 - y0 + 1) / 5;
    if (cell < 1) return figures;
    const int cols = (x1 - x0 + 1) / cell;
    for (int f = 0; f * 4 + 3 <= cols; ++f) {
        Figure fig;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                fig[size_t(r)] +=
                    ink(t, x0 + (f * 4 + c) * cell + cell / 2, y0 + r * cell + cell / 2) ? '#' : '.';
        figures.push_back(fig);
    }
    return figures;
}

std::string show(const Figure& f) {
    std::string s;
    for (const std::string& row : f) s += row + "\n";
    return s;
}

// The 3 with its short middle stroke; the left column stays open between the top and bottom bars,
// which is what tells it from a reversed E.
const Figure kThree = {"###", "..#", ".##", "..#", "###"};

struct Board {
    int number;
    int size;
};

class BoardFigures : public ::testing::TestWithParam<Board> {};

TEST_P(BoardFigures, AThreeReadsAsAThreeInReadingOrder) {
    const auto [number, size] = GetParam();
    const TexturePtr t = PlayLook::numberTexture(number, size);
    const std::string text = std::to_string(number);
    const std::vector<Figure> figures = figuresOn(*t);
    ASSERT_EQ(figures.size(), text.size()) << "board " << number << " at " << size << " px";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '3')
            EXPECT_EQ(show(figures[i]), show(kThree))
                << "figure " << i << " of " << number << " at " << size << " px";
        else
            EXPECT_NE(show(figures[i]), show(kThree))
                << "figure " << i << " of " << number << " at " << size << " px";
    }
}

// 16, 32 and 64 px: the board sizes of the three qualities.
INSTANTIATE_TEST_SUITE_P(Sizes, BoardFigures,
                         ::testing::Values(Board{3, 16}, Board{3, 32}, Board{3, 64}, Board{13, 16},
                                           Board{13, 64}, Board{31, 32}, Board{33, 16}, Board{33, 64},
                                           Board{8, 32}),
                         [](const auto& info) {
                             return "Board" + std::to_string(info.param.number) + "At" +
                                    std::to_string(info.param.size);
                         });

} // namespace
} // namespace gallop::content
