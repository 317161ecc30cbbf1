// A built navigation mesh (Detour) with a query object for main-thread path look-ups. Immutable
// once built; shared by the scene that owns it and the crowd that walks it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshInput.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace gallop {

class NavMesh {
public:
    // Takes ownership of a navmesh made by NavMeshBuilder.
    NavMesh(dtNavMesh* mesh, const NavBuildSettings& settings, Vec3 boundsMin, Vec3 boundsMax);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBuildSettings& settings() const { return settings_; }
    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    int polygonCount() const;

    // The nearest point on the mesh within `reach` (horizontally) and twice that vertically.
    bool nearestPoint(const Vec3& p, float reach, Vec3& out) const;
    // Corners of the shortest path from `from` to `to`, both ends included; false when there is none.
    // A partial path (target off the reachable mesh) ends at the nearest reachable point.
    bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

    dtNavMesh* detourMesh() const { return mesh_; }

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    std::unique_ptr<dtQueryFilter> filter_;
    NavBuildSettings settings_;
    Vec3 boundsMin_, boundsMax_;
};

} // namespace gallop
