// The ride manager of a ride scene, wired the same way in each of them: the stable's horses, riders
// and tack, the HUD's stamina bar and first-hurdle tutorial (an empty stand-in, logged, when the HUD
// has none: the tutorial needs an object to show and dismiss), and the parts that belong to one
// scene alone, which a scene without them leaves empty.
#pragma once

#include <optional>
#include <vector>

#include "content/builders/StableBuilder.h"
#include "engine/core/Entity.h"
#include "game/ride/Level.h"

namespace gallop::game {
class GameManager;
}

namespace gallop::content {

struct RideHud;

struct RideManagerParts {
    // The manager's `chapters`: 0 the scenery of every chapter but the race, 1 the race's.
    Entity* sharedContent = nullptr;
    Entity* raceContent = nullptr;
    StableObjects stable;
    std::vector<game::Level> levels;    // the show-jumping courses
    std::vector<Ref<Entity>> envir;     // 0: scenery shown with the rider
    std::vector<Ref<Entity>> opponents; // AIHorses
    Ref<Entity> waypoints;              // the race track's gates
    std::vector<Ref<Entity>> hudles;    // the race's extra obstacles
    std::optional<int> clock;           // Chapter3Time, when the scene sets it
};

class RideManagerBuilder {
public:
    static game::GameManager* build(RideManagerParts parts, const RideHud& hud);
};

} // namespace gallop::content
