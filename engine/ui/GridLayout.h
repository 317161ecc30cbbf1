// Children in cells of one size, filling rows left to right and then downwards. `columns` fixes
// the number across; 0 fits as many as the width holds. The grid is aligned as a block.
#pragma once

#include "engine/ui/Layout.h"

namespace gallop::ui {

class GridLayout : public Layout {
    GALLOP_COMPONENT(GridLayout)
public:
    Vec2 cellSize{100.f, 100.f};
    Vec2 cellSpacing{0.f}; // across and down
    int columns = 0;

    void arrange(const Box& box, std::vector<Child>& children) const override;
    Vec2 preferredSize(const Box& box, const std::vector<Child>& children) const override;
    int columnsFor(float width, size_t count) const;
};

} // namespace gallop::ui
