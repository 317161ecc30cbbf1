// "RaceScene", chapter 2: the lap race. A loop of sand between white rails with the grandstand by
// the start, twelve waypoint gates, a starting gate whose doors open when the rider is up, the
// stable, two computer opponents in the stalls beside the player's horse, and the ride manager
// wired to them. The track comes from content/data/racetrack.json.
#pragma once

#include <any>

namespace gallop {
class LoadProgress;
class Scene;
} // namespace gallop

namespace gallop::content {

// On the loading worker: reads the records and makes every mesh, texture and the navigation mesh.
std::any prepareRaceScene(LoadProgress& progress);
// On the main thread: the entities. Without prepared assets it prepares them itself.
void buildRaceScene(Scene& scene, std::any& assets);

} // namespace gallop::content
