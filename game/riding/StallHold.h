// Keeps a computer horse standing in its stall while the player's horse is held at the start, and
// lets it go when the race camera comes on, which is the moment the player's horse is let go too.
// The horse is authored locked; this only releases it, then removes itself.
#pragma once

#include "engine/core/Component.h"

namespace gallop::game {

class StallHold : public Component {
    GALLOP_COMPONENT(StallHold)
public:
    void onUpdate() override;
};

} // namespace gallop::game
