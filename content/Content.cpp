#include "content/Content.h"

#include "content/DemoScene.h"
#include "content/HomeScene.h"
#include "engine/core/Scenes.h"

namespace gallop::content {

void registerAll() {
    // Build indices follow the order a player meets the scenes.
    Scenes::add("Home", 0, buildHome);
    // Not one of the game's: a showcase of the engine, opened with --scene Demo.
    Scenes::add("Demo", 10, buildDemo, prepareDemo);
}

} // namespace gallop::content
