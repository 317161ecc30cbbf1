/*
 * Gives each NavAgent a slot in one Detour crowd and translates between the two. The index that
 * add returns is the key for later calls, and owners_ maps it back to the agent. A frame goes
 * through update: the agents' before hooks, the crowd step, then their after hooks. Look-ups
 * between steps, such as snapping a point, sliding a moved body or tracing corners, use a query
 * and filter kept here.
 */
#include "engine/nav/NavCrowd.h"

#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"

namespace gallop {

namespace {
constexpr float kMaxAgentRadius = 3.f; // a horse is well under this
constexpr int kMaxCorners = 128;
} // namespace

NavCrowd::NavCrowd(std::shared_ptr<const NavMesh> mesh)
    : mesh_(std::move(mesh)), crowd_(dtAllocCrowd()), query_(dtAllocNavMeshQuery()),
      filter_(std::make_unique<dtQueryFilter>()), owners_(maxAgents) {
    crowd_->init(maxAgents, kMaxAgentRadius, mesh_->detourMesh());
    query_->init(mesh_->detourMesh(), 2048);
}

NavCrowd::~NavCrowd() {
    // Agents can outlive the crowd; index -1 makes agent() give null, so they hold no slot of a
    // freed crowd.
    for (auto& ref : owners_)
        if (NavAgent* a = ref.get()) a->setCrowdIndex(-1);
    // The query and the crowd point into the Detour mesh. mesh_ is released only after this body,
    // so the mesh is still there while they go.
    dtFreeNavMeshQuery(query_);
    dtFreeCrowd(crowd_);
}

// A non-null result may still be a free slot, which is why moveAgent and corners also check
// active.
dtCrowdAgent* NavCrowd::agent(int index) {
    return index >= 0 ? crowd_->getEditableAgent(index) : nullptr;
}

const dtCrowdAgent* NavCrowd::agent(int index) const {
    return index >= 0 ? crowd_->getAgent(index) : nullptr;
}

void NavCrowd::setParams(int index, const NavAgent& a) {
    dtCrowdAgentParams p{};
    // The crowd was set up for radii up to kMaxAgentRadius, so a radius of 5 becomes 3 and one of
    // 0 becomes 0.05.
    p.radius = std::min(std::max(a.radius, 0.05f), kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.f);
    // A stopped agent keeps its slot and its target; only its top speed drops to zero.
    p.maxSpeed = a.isStopped() ? 0.f : std::max(a.speed, 0.f);
    // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 15 m
    // ahead for shortcuts.
    p.collisionQueryRange = p.radius * 12.f;
    p.pathOptimizationRange = p.radius * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2.f;
    crowd_->updateAgentParameters(index, &p);
}

int NavCrowd::add(NavAgent& a, const Vec3& position, bool quiet) {
    Vec3 onMesh;
    unsigned poly = 0;
    // The reach is at least 2 m and grows with the agent: radius 0.5 gives 2 m, radius 1 gives 4
    // m.
    if (!nearest(position, std::max(2.f, a.radius * 4.f), onMesh, poly)) {
        if (!quiet)
            Log::error("NavAgent on '", a.name(), "': no navigation mesh near (", position.x, ", ",
                       position.y, ", ", position.z, ")");
        return -1;
    }
    // These values only get the agent a slot; setParams below replaces them with its own, clamped.
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.f;
    int index = crowd_->addAgent(&onMesh.x, &p);
    if (index < 0) {
        if (!quiet) Log::error("NavAgent on '", a.name(), "': the crowd is full (", maxAgents, " agents)");
        return -1;
    }
    owners_[size_t(index)] = &a;
    setParams(index, a);
    return index;
}

void NavCrowd::remove(int index) {
    if (index < 0 || index >= maxAgents) return;
    crowd_->removeAgent(index);
    owners_[size_t(index)] = nullptr;
}

bool NavCrowd::nearest(const Vec3& p, float reach, Vec3& out, unsigned& poly) const {
    const float ext[3] = {reach, reach * 2.f, reach};
    dtPolyRef ref = 0;
    float pt[3];
    // A search that finds nothing can still succeed with a zero ref, so both are tested. out and
    // poly stay untouched on false.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, ext, filter_.get(), &ref, pt)) || !ref) return false;
    out = {pt[0], pt[1], pt[2]};
    poly = ref;
    return true;
}

bool NavCrowd::requestTarget(int index, const Vec3& target, float reach) {
    Vec3 onMesh;
    unsigned poly = 0;
    if (!nearest(target, reach, onMesh, poly)) return false;
    // True means the request was accepted; the path itself is planned during later crowd updates.
    return crowd_->requestMoveTarget(index, poly, &onMesh.x);
}

void NavCrowd::resetTarget(int index) {
    crowd_->resetMoveTarget(index);
}

bool NavCrowd::moveAgent(int index, const Vec3& position) {
    dtCrowdAgent* ag = agent(index);
    if (!ag || !ag->active) return false;
    // Already there, to 0.1 mm across and 1 mm in height, so the corridor need not be touched.
    if (dtVdist2DSqr(ag->npos, &position.x) < 1e-8f && std::abs(ag->npos[1] - position.y) < 1e-3f)
        return true;
    if (!ag->corridor.movePosition(&position.x, query_, filter_.get())) return false;
    // The agent's position must stay equal to the start of its corridor. It is written even when
    // the distance test below then returns false.
    dtVcopy(ag->npos, ag->corridor.getPos());
    // The corridor slides along the mesh; a point far from where it ended up was a jump, not a move.
    return dtVdist2DSqr(ag->npos, &position.x) < 1.f;
}

std::vector<Vec3> NavCrowd::corners(int index) const {
    std::vector<Vec3> out;
    const dtCrowdAgent* ag = agent(index);
    if (!ag || !ag->active || ag->corridor.getPathCount() == 0) return out;
    float pts[3 * kMaxCorners];
    int n = 0;
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                             ag->corridor.getPathCount(), pts, nullptr, nullptr, &n, kMaxCorners);
    for (int i = 0; i < n; ++i) out.push_back({pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]});
    return out;
}

float NavCrowd::pathLength(int index) const {
    std::vector<Vec3> c = corners(index);
    // Infinity rather than 0, so an agent without corners does not look as if it had arrived.
    if (c.empty()) return INFINITY;
    float len = 0;
    for (size_t i = 1; i < c.size(); ++i) len += glm::distance(c[i - 1], c[i]);
    const dtCrowdAgent* ag = agent(index);
    // More corners than we asked for: the rest of the way is at least the straight line.
    len += glm::distance(c.back(), Vec3(ag->corridor.getTarget()[0], ag->corridor.getTarget()[1],
                                        ag->corridor.getTarget()[2]));
    return len;
}

void NavCrowd::update(float dt) {
    // All before hooks finish before the step and all after hooks follow it, so no agent sees a
    // half-updated crowd. owners_ never changes size, so a hook may add or remove agents during
    // the loops.
    for (int i = 0; i < maxAgents; ++i)
        if (NavAgent* a = owners_[size_t(i)].get()) a->beforeCrowdUpdate(dt);
    crowd_->update(dt, nullptr);
    for (int i = 0; i < maxAgents; ++i)
        if (NavAgent* a = owners_[size_t(i)].get()) a->afterCrowdUpdate(dt);
}

} // namespace gallop
