/*
 * Arranges children in equal cells, row by row. Measuring and arranging share columnsFor(), so
 * both agree on the column count for a given width.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Register.h"

namespace gallop::ui {

GALLOP_REGISTER(GridLayout, .property("columns", &GridLayout::columns))

int GridLayout::columnsFor(float width, size_t count) const {
    int n = columns;
    if (n <= 0) {
        float step = cellSize.x + cellSpacing.x;
        // Adding one spacing makes up for the last column having none after it: width 320 with
        // cells of 100 and spacing 10 gives 330 / 110, so 3 columns. The 0.01 absorbs rounding
        // error.
        n = step > 0 ? int(std::floor((width + cellSpacing.x + 0.01f) / step)) : 1;
    }
    n = std::max(1, n);
    return count > 0 ? std::min(n, int(count)) : n;
}

Vec2 GridLayout::preferredSize(const Box& box, const std::vector<Child>& children) const {
    float width = inner(box).width();
    int cols = columnsFor(width, children.size());
    // Rounds up: 7 children in 3 columns need 3 rows.
    int rows = children.empty() ? 0 : int((children.size() + size_t(cols) - 1) / size_t(cols));
    Vec2 need{float(cols) * cellSize.x + float(std::max(cols - 1, 0)) * cellSpacing.x,
              float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * cellSpacing.y};
    return need + Vec2(padding.x + padding.z, padding.y + padding.w);
}

void GridLayout::arrange(const Box& box, std::vector<Child>& children) const {
    if (children.empty()) return;
    Box in = inner(box);
    int cols = columnsFor(in.width(), children.size());
    int rows = int((children.size() + size_t(cols) - 1) / size_t(cols));
    Vec2 block{float(cols) * cellSize.x + float(cols - 1) * cellSpacing.x,
               float(rows) * cellSize.y + float(rows - 1) * cellSpacing.y};
    // Shares out the free space by the alignment; it is negative when the block overflows the box.
    Vec2 start = in.min + (in.size() - block) * alignPoint(childAlignment);
    for (size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in column 1, row 1, counting from 0.
        Vec2 cell{float(int(i) % cols), float(int(i) / cols)};
        children[i].slot = Box::fromSize(start + cell * (cellSize + cellSpacing), cellSize);
    }
}

} // namespace gallop::ui
