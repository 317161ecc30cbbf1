// Pins the chosen world coordinates of an object to zero every frame, leaving the others free.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class LockAxis : public Component {
    GALLOP_COMPONENT(LockAxis)
public:
    bool LockX = false;
    bool LockY = false;
    bool LockZ = false;

    void onUpdate() override;
};

} // namespace gallop::game
