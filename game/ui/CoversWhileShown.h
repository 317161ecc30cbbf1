// A panel that covers part of the screen hides what it covers while it is up (the readouts under a
// result card, which would otherwise peek out round its stars and badge) and brings back, when it
// goes, what was showing before. A result card also puts the ads banner away: along the top of the
// screen it would stand over the card's stars and badge.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class CoversWhileShown : public Component {
    GALLOP_COMPONENT(CoversWhileShown)
public:
    std::vector<Ref<Entity>> covered;
    // Hide the ads banner when the panel comes up. It is not brought back when the panel goes: a
    // result card only goes with its ride, and every way out of the ride hides the banner too.
    bool banner = false;

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Ref<Entity>> hidden_;
};

} // namespace gallop::game
