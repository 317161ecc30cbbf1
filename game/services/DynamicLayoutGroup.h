// A row or a column by the shape of the screen: it stacks its children vertically when the screen
// is wider than tall and verticalWhen is Landscape, or not wider than tall and it is Portrait (a
// square screen counts as not wider), and side by side otherwise; laid out as any row or column.
#pragma once

#include "engine/ui/LinearLayout.h"

namespace gallop::game {

class DynamicLayoutGroup : public ui::LinearLayout {
    GALLOP_COMPONENT(DynamicLayoutGroup)
public:
    enum class Orientation { Landscape = 0, Portrait = 1 };

    DynamicLayoutGroup() : LinearLayout(1) {}

    Orientation verticalWhen = Orientation::Portrait;

    bool IsVertical() const;

protected:
    int axis() const override { return IsVertical() ? 1 : 0; }
};

} // namespace gallop::game
