#include "engine/nav/Navigation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"

namespace gallop {

namespace {

struct State {
    std::shared_ptr<const NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;
    std::vector<Ref<NavAgent>> agents;
    std::weak_ptr<char> systemsToken; // expires when the world's systems are cleared
};

State& state() {
    static State* s = new State(); // never destroyed: agents may outlive static destruction at exit
    return *s;
}

bool joinCrowd(NavAgent& a, bool quiet = false) {
    State& s = state();
    if (!s.crowd || a.crowdIndex() >= 0) return false;
    a.setCrowdIndex(s.crowd->add(a, a.transform().position() - Vec3(0.f, a.baseOffset, 0.f), quiet));
    return a.crowdIndex() >= 0;
}

// An agent off the mesh (carried off by its body, or enabled away from it) is put back on as
// soon as it is near the mesh again; it was told off once, when it first failed.
void rejoinStrays() {
    for (auto& ref : state().agents)
        if (NavAgent* a = ref.get(); a && a->crowdIndex() < 0 && joinCrowd(*a, true)) a->onJoinedCrowd();
}

void ensureSystems() {
    State& s = state();
    if (!s.systemsToken.expired()) return;
    auto token = std::make_shared<char>();
    s.systemsToken = token;
    // Agents move with the frame, after the game's updates chose their destinations.
    World::get().addSystem(Phase::Animation, "nav.crowd", [token] {
        State& st = state();
        if (!st.crowd || Time::delta() <= 0) return;
        rejoinStrays();
        st.crowd->update(Time::delta());
    });
    World::get().addSystem(Phase::SceneUnload, "nav.unload", [token] { Navigation::setNavMesh(nullptr); });
}

} // namespace

void Navigation::setNavMesh(std::shared_ptr<const NavMesh> mesh) {
    State& s = state();
    if (mesh == s.mesh) return;
    s.crowd.reset(); // tells its agents they are out
    s.mesh = std::move(mesh);
    if (!s.mesh) return;
    ensureSystems();
    s.crowd = std::make_unique<NavCrowd>(s.mesh);
    std::erase_if(s.agents, [](const Ref<NavAgent>& r) { return !r; });
    for (auto& ref : std::vector<Ref<NavAgent>>(s.agents))
        if (NavAgent* a = ref.get()) {
            joinCrowd(*a);
            a->onJoinedCrowd();
        }
}

const std::shared_ptr<const NavMesh>& Navigation::navMesh() {
    return state().mesh;
}

NavCrowd* Navigation::crowd() {
    return state().crowd.get();
}

bool Navigation::nearestPoint(const Vec3& p, float reach, Vec3& out) {
    return state().mesh && state().mesh->nearestPoint(p, reach, out);
}

bool Navigation::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) {
    corners.clear();
    return state().mesh && state().mesh->findPath(from, to, corners);
}

void Navigation::addAgent(NavAgent& agent) {
    State& s = state();
    ensureSystems();
    if (std::find(s.agents.begin(), s.agents.end(), Ref<NavAgent>(&agent)) == s.agents.end())
        s.agents.emplace_back(&agent);
    joinCrowd(agent);
}

void Navigation::removeAgent(NavAgent& agent) {
    State& s = state();
    std::erase_if(s.agents, [&](const Ref<NavAgent>& r) { return !r || r.get() == &agent; });
    if (s.crowd && agent.crowdIndex() >= 0) s.crowd->remove(agent.crowdIndex());
    agent.setCrowdIndex(-1);
}

} // namespace gallop
