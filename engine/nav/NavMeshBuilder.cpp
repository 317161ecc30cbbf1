/*
 * Turns triangles and obstacle boxes into a Detour mesh in a single tile. The input is checked and
 * flattened into arrays, rasterised into a height field, filtered, shrunk by the agent's radius,
 * split into regions and traced into polygons, which Detour then packs. Each stage feeds on the
 * one before, so the order is fixed, and a failing stage logs an error and returns null.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <cmath>
#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/Log.h"

namespace gallop {

namespace {

// One deleter for the Recast types used here, so each early return in build frees whatever has
// been made so far.
struct FreeRc {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RcPtr = std::unique_ptr<T, FreeRc>;

constexpr unsigned short kWalkFlag = 1;

// Cell sizes and agent height must be above zero because build divides by the former; a NaN fails
// each of these comparisons as well.
bool sane(const NavBuildSettings& s) {
    auto pos = [](float v) { return std::isfinite(v) && v > 0; };
    return pos(s.cellSize) && pos(s.cellHeight) && pos(s.agentHeight) && s.agentRadius >= 0 &&
           s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90;
}

// The ground with bad triangles dropped, plus every obstacle box as twelve unwalkable triangles.
void gather(const NavMeshInput& in, std::vector<float>& verts, std::vector<int>& tris,
            std::vector<unsigned char>& blocked) {
    const TriangleMesh& g = in.ground;
    // Vertices are copied without gaps, so the ground's indices stay valid as they are.
    for (const Vec3& v : g.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    size_t n = g.vertices.size(), dropped = 0;
    for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const uint32_t* tri = &g.indices[t];
        bool ok = tri[0] < n && tri[1] < n && tri[2] < n;
        // The indices are checked first, so no vertex is read out of range. The sum is a short
        // test for three coordinates: one NaN or infinity makes it non-finite.
        for (int k = 0; ok && k < 3; ++k)
            ok = std::isfinite(g.vertices[tri[k]].x + g.vertices[tri[k]].y + g.vertices[tri[k]].z);
        if (!ok) {
            ++dropped;
            continue;
        }
        tris.insert(tris.end(), {int(tri[0]), int(tri[1]), int(tri[2])});
        blocked.push_back(0);
    }
    if (dropped)
        Log::error("NavMeshBuilder: dropped ", dropped, " ground triangles with bad indices or points");
    static const int faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                     {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const NavObstacle& o : in.obstacles) {
        int base = int(verts.size() / 3);
        // The bits of i choose the signs of x, y and z: i = 5 is binary 101, the corner at +x, -y,
        // +z. The face table counts on this numbering.
        for (int i = 0; i < 8; ++i) {
            Vec3 corner((i & 1 ? 1.f : -1.f) * o.halfExtents.x, (i & 2 ? 1.f : -1.f) * o.halfExtents.y,
                        (i & 4 ? 1.f : -1.f) * o.halfExtents.z);
            Vec3 w = o.center + o.rotation * corner;
            verts.insert(verts.end(), {w.x, w.y, w.z});
        }
        for (auto& f : faces) {
            tris.insert(tris.end(), {base + f[0], base + f[1], base + f[2]});
            // blocked holds one entry per triangle, in step with tris; build reads it by triangle
            // number.
            blocked.push_back(1);
        }
    }
}

} // namespace

std::shared_ptr<NavMesh> NavMeshBuilder::build(const NavMeshInput& in) {
    const NavBuildSettings& s = in.settings;
    if (!sane(s)) {
        Log::error("NavMeshBuilder: settings out of range (cell ", s.cellSize, " x ", s.cellHeight,
                   ", slope ", s.agentMaxSlope, ")");
        return nullptr;
    }
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> blocked;
    gather(in, verts, tris, blocked);
    int nv = int(verts.size() / 3), nt = int(tris.size() / 3);
    bool anyGround = false;
    // Obstacles alone give triangles too, so a non-empty list does not prove there is ground.
    for (unsigned char b : blocked) anyGround = anyGround || !b;
    if (!anyGround) {
        Log::error("NavMeshBuilder: no ground triangles to walk on");
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants whole cells, rounded to the cautious side: height and radius up, climb down.
    // With 0.25 m cells a radius of 0.6 m takes 3 cells, that is 0.75 m.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Square metres become cell counts: at a cell size of 0.3, 8 square metres are 88 cells and 20
    // are 222.
    cfg.minRegionArea = int(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = int(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    // Zero turns height sampling off. Otherwise the distance goes from cells to metres: 6 cells of
    // 0.3 m are 1.8 m.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight; // room above the highest ground for the clearance test
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in double because two large int sizes could overflow. The limit of 40
    // million cells is about 3.6 square kilometres at 0.3 m cells.
    if (cfg.width <= 0 || cfg.height <= 0 || double(cfg.width) * cfg.height > 4e7) {
        Log::error("NavMeshBuilder: a grid of ", cfg.width, " x ", cfg.height, " cells is out of range");
        return nullptr;
    }

    rcContext ctx(false); // one per call: nothing is shared between threads
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Log::error("NavMeshBuilder: out of memory for the height field");
        return nullptr;
    }
    std::vector<unsigned char> areas(size_t(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
    // Marking looks only at the slope, so the flat top of an obstacle has just been marked
    // walkable. Clearing it has to come after the marking and before rasterising.
    for (int i = 0; i < nt; ++i)
        if (blocked[size_t(i)]) areas[size_t(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb)) {
        Log::error("NavMeshBuilder: rasterising failed");
        return nullptr;
    }
    // The first filter can make low steps walkable again; the next two remove ledges and places
    // without headroom, so they must have the last word.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        Log::error("NavMeshBuilder: compacting the height field failed");
        return nullptr;
    }
    // The compact field holds what the later stages need, so the large height field is freed
    // early.
    solid.reset();
    // The chain stops at the first failure and keeps the order: erosion must come first, since
    // distances and regions are worked out from the walkable area that is left. Detour moves
    // agents as points, so this margin is what keeps their bodies off the walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        Log::error("NavMeshBuilder: building regions failed");
        return nullptr;
    }
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        Log::error("NavMeshBuilder: tracing contours failed");
        return nullptr;
    }
    RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
        Log::error("NavMeshBuilder: building polygons failed");
        return nullptr;
    }
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Heights are sampled from the compact field, so chf has to live until here.
    if (!rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        Log::error("NavMeshBuilder: building the detail mesh failed");
        return nullptr;
    }
    // Recast does not treat an empty result as an error, for example when the ground is narrower
    // than the agent.
    if (poly->npolys == 0) {
        Log::error("NavMeshBuilder: nothing walkable is left after the agent's size is taken off");
        return nullptr;
    }
    // Recast leaves the flags to the caller. The default dtQueryFilter passes only polygons with
    // some flag set, so without this no query would find any.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::error("NavMeshBuilder: Detour refused the mesh (", poly->nverts, " vertices, ", poly->npolys,
                   " polygons)");
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; until then it has to be freed
    // here.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        Log::error("NavMeshBuilder: Detour could not load the mesh");
        return nullptr;
    }
    // The NavMesh takes over the Detour mesh. The top of its bounds includes the agent height
    // added above.
    return std::make_shared<NavMesh>(mesh, s, Vec3(cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]),
                                     Vec3(cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]));
}

} // namespace gallop
