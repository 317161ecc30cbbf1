// The navigation mesh in use and the crowd of agents walking it. A scene installs its mesh (through
// a NavSurface, or directly); agents join the crowd as soon as there is one. Cleared on scene unload.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace gallop {

class NavAgent;
class NavCrowd;

class Navigation {
public:
    static void setNavMesh(std::shared_ptr<const NavMesh> mesh);
    static const std::shared_ptr<const NavMesh>& navMesh();
    // Main-thread helpers over the current mesh; false when there is none.
    static bool nearestPoint(const Vec3& p, float reach, Vec3& out);
    static bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners);

    // The crowd, for agents; null without a mesh.
    static NavCrowd* crowd();
    // Agents register while enabled, so they can join each new crowd.
    static void addAgent(NavAgent& agent);
    static void removeAgent(NavAgent& agent);
};

} // namespace gallop
