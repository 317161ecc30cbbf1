// Lets a dialog's own control close it: Close() hides the object it sits on.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class PanelCloser : public Component {
    GALLOP_COMPONENT(PanelCloser)
public:
    void Close();
};

} // namespace gallop::game
