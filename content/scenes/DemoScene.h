// "Demo": a small show-jumping paddock that shows off the renderer and the UI toolkit: hills and
// sky, a sand ring with striped fences, trees, a turning trophy, and a HUD card of controls.
#pragma once

#include <any>

namespace gallop {
class LoadProgress;
class Scene;
} // namespace gallop

namespace gallop::content {

// Worker thread: paints the textures and builds the meshes (CPU only).
std::any prepareDemo(LoadProgress& progress);
// Main thread: the entities, from what prepareDemo made.
void buildDemo(Scene& scene, std::any& assets);

} // namespace gallop::content
