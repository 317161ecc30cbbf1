// The home scene: where the app opens.
#pragma once

#include <any>

namespace gallop {
class Scene;
}

namespace gallop::content {

void buildHome(gallop::Scene& scene, std::any& assets);

} // namespace gallop::content
