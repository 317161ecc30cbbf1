// The Detour crowd over one navigation mesh: it plans and steers every agent together, so they
// avoid each other. Owned by Navigation; NavAgent components are its only users.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class dtCrowd;
struct dtCrowdAgent;
class dtNavMeshQuery;
class dtQueryFilter;

namespace gallop {

class NavAgent;
class NavMesh;

class NavCrowd {
public:
    static constexpr int maxAgents = 64;

    explicit NavCrowd(std::shared_ptr<const NavMesh> mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places the agent on the mesh near `position`; -1 when there is no mesh within reach or the
    // crowd is full (with an error in the log, unless quiet).
    int add(NavAgent& agent, const Vec3& position, bool quiet = false);
    void remove(int index);
    void update(float dt);

    dtCrowdAgent* agent(int index);
    const dtCrowdAgent* agent(int index) const;
    // The nearest mesh point within `reach` and its polygon; false when there is none.
    bool nearest(const Vec3& p, float reach, Vec3& out, unsigned& poly) const;
    // Requests a path for the agent to a point on the mesh.
    bool requestTarget(int index, const Vec3& target, float reach);
    void resetTarget(int index);
    // Slides the agent to `position` along the mesh (a body moved it); false when that fails.
    bool moveAgent(int index, const Vec3& position);
    // Corners of the agent's current path from where it stands.
    std::vector<Vec3> corners(int index) const;
    float pathLength(int index) const;
    void setParams(int index, const NavAgent& agent);

private:
    std::shared_ptr<const NavMesh> mesh_;
    dtCrowd* crowd_;
    dtNavMeshQuery* query_; // our own, for moves and path lengths outside the crowd's update
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<Ref<NavAgent>> owners_;
};

} // namespace gallop
