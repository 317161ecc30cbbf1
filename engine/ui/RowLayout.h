// Children side by side, left to right.
#pragma once

#include "engine/ui/LinearLayout.h"

namespace gallop::ui {

class RowLayout : public LinearLayout {
    GALLOP_COMPONENT(RowLayout)
public:
    RowLayout() : LinearLayout(0) {}
};

} // namespace gallop::ui
