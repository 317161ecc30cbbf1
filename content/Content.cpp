#include "content/Content.h"

#include "content/HomeScene.h"
#include "engine/core/Scenes.h"

namespace gallop::content {

void registerAll() {
    // Build indices follow the order a player meets the scenes.
    Scenes::add("Home", 0, buildHome);
}

} // namespace gallop::content
