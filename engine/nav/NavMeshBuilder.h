// Builds a navigation mesh with Recast from neutral input. Safe to call from any thread: each call
// works on its own data only, so a scene's prepare step runs it on the loader's worker thread.
#pragma once

#include <memory>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshInput.h"

namespace gallop {

class NavMeshBuilder {
public:
    // Null (and an error in the log) when the input holds no walkable ground.
    static std::shared_ptr<NavMesh> build(const NavMeshInput& input);
};

} // namespace gallop
