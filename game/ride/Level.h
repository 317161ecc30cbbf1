// One show-jumping level as authored: the time allowed, the faults allowed and the hurdles in riding
// order; the last hurdle finishes the level.
#pragma once

#include <vector>

#include "engine/core/Entity.h"

namespace gallop::game {

struct Level {
    int time = 120;
    int allowedPenalties = 1;
    std::vector<Ref<Entity>> hurdles;
};

} // namespace gallop::game
