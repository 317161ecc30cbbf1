// "PlayScene", chapter 1: the show-jumping arena with every level's scenery and course, the
// stable, the riders, and the ride manager wired to them. The records come from content/data.
#pragma once

#include <any>

namespace gallop {
class LoadProgress;
class Scene;
} // namespace gallop

namespace gallop::content {

// On the loading worker: reads the records and makes every mesh and texture.
std::any preparePlayScene(LoadProgress& progress);
// On the main thread: the entities. Without prepared assets it prepares them itself.
void buildPlayScene(Scene& scene, std::any& assets);

} // namespace gallop::content
