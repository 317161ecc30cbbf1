// "Stable": the animal controller's sandbox, a grass paddock with a few fences and obstacles, one
// horse to ride with keys or a gamepad (its rider mounted) under a follow camera, and two computer
// horses riding a loop of waypoints round the obstacles. With GALLOP_STABLE_DEMO set to "gallop"
// or "jump" the ridden horse rides itself, for screenshots.
#pragma once

#include <any>

namespace gallop {
class LoadProgress;
class Scene;
} // namespace gallop

namespace gallop::content {

// Worker thread: terrain, meshes, textures and the navigation mesh.
std::any prepareStable(LoadProgress& progress);
void buildStable(Scene& scene, std::any& assets);

} // namespace gallop::content
