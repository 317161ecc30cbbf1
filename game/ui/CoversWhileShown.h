// A panel that covers part of the screen hides what it covers while it is up (the readouts under a
// result card, which would otherwise peek out round its stars and badge) and brings back, when it
// goes, what was showing before.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace gallop::game {

class CoversWhileShown : public Component {
    GALLOP_COMPONENT(CoversWhileShown)
public:
    std::vector<Ref<Entity>> covered;

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Ref<Entity>> hidden_;
};

} // namespace gallop::game
