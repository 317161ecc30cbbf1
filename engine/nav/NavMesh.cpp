/*
 * Owns a finished Detour mesh and answers nearest-point and path questions on it. Both snap the
 * given points to polygons first, and a path is then found as a chain of polygons and pulled
 * straight into corners. The look-ups are const but share one query, whose search nodes they
 * overwrite, so they must not run at the same time.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"

namespace gallop {

namespace {
constexpr int kMaxPath = 512;
constexpr int kQueryNodes = 4096;
} // namespace

NavMesh::NavMesh(dtNavMesh* mesh, const NavBuildSettings& settings, Vec3 boundsMin, Vec3 boundsMax)
    : mesh_(mesh), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()),
      settings_(settings), boundsMin_(boundsMin), boundsMax_(boundsMax) {
    if (dtStatusFailed(query_->init(mesh_, kQueryNodes))) Log::error("NavMesh: the path query did not start");
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMesh::polygonCount() const {
    // Through a const pointer the call picks the public getTile; the non-const overload is private
    // to Detour.
    const dtNavMesh* m = mesh_;
    int count = 0;
    // Tile slots without a header are empty and hold no polygons.
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) count += t->header->polyCount;
    return count;
}

bool NavMesh::nearestPoint(const Vec3& p, float reach, Vec3& out) const {
    const float ext[3] = {reach, reach * 2.f, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, ext, filter_.get(), &ref, nearest)) || !ref)
        return false;
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
}

bool NavMesh::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    const float ext[3] = {2.f, 4.f, 2.f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(&from.x, ext, filter_.get(), &startRef, start);
    query_->findNearestPoly(&to.x, ext, filter_.get(), &endRef, end);
    // A look-up that finds nothing leaves its ref at 0, so this covers both ends. Each must lie
    // within 2 m sideways and 4 m vertically of the mesh.
    if (!startRef || !endRef) return false;
    dtPolyRef path[kMaxPath];
    int count = 0;
    if (dtStatusFailed(
            query_->findPath(startRef, endRef, start, end, filter_.get(), path, &count, kMaxPath)) ||
        count == 0)
        return false;
    // A partial path ends at the point of its last polygon nearest to the target.
    if (path[count - 1] != endRef) query_->closestPointOnPoly(path[count - 1], end, end, nullptr);
    float straight[3 * kMaxPath];
    int n = 0;
    // The end point must lie on the last polygon of the chain, which is why a partial path has its
    // end moved first.
    query_->findStraightPath(start, end, path, count, straight, nullptr, nullptr, &n, kMaxPath);
    for (int i = 0; i < n; ++i)
        corners.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
    return n > 0;
}

} // namespace gallop
