// Children one below another, top to bottom.
#pragma once

#include "engine/ui/LinearLayout.h"

namespace gallop::ui {

class ColumnLayout : public LinearLayout {
    GALLOP_COMPONENT(ColumnLayout)
public:
    ColumnLayout() : LinearLayout(1) {}
};

} // namespace gallop::ui
