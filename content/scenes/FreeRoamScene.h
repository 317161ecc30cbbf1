// "FreeRoam", chapter 3: a fenced meadow with groves, bales and log jumps, the jumping checkpoint,
// the stable, the two named opponents on a navigation mesh and the ride manager wired to them.
#pragma once

#include <any>

namespace gallop {
class LoadProgress;
class Scene;
} // namespace gallop

namespace gallop::content {

// On the loading worker: the stable record, every mesh and texture, and the navigation mesh.
std::any prepareFreeRoam(LoadProgress& progress);
// On the main thread: the entities. Without prepared assets it prepares them itself.
void buildFreeRoam(Scene& scene, std::any& assets);

} // namespace gallop::content
