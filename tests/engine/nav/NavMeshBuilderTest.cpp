// Building navigation meshes: paths go round obstacles, bad input is refused with a log line, and
// builds may run on several threads at once.
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavFixture.h"

namespace gallop::test {
namespace {

// Whether a path's segments cross the wall of walledField().
bool crossesWall(const std::vector<Vec3>& path) {
    for (size_t i = 1; i < path.size(); ++i) {
        Vec3 a = path[i - 1], b = path[i];
        if ((a.z < 0) == (b.z < 0)) continue;
        float t = a.z / (a.z - b.z);
        float x = a.x + (b.x - a.x) * t;
        if (std::abs(x) < 10.5f) return true;
    }
    return false;
}

float length(const std::vector<Vec3>& path) {
    float len = 0;
    for (size_t i = 1; i < path.size(); ++i) len += glm::distance(path[i - 1], path[i]);
    return len;
}

TEST(NavMeshBuilderTest, PathGoesRoundTheWall) {
    auto mesh = NavMeshBuilder::build(walledField());
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->polygonCount(), 2);
    std::vector<Vec3> path;
    ASSERT_TRUE(mesh->findPath({0, 0, -8}, {0, 0, 8}, path));
    ASSERT_GE(path.size(), 3u) << "a straight line would go through the wall";
    EXPECT_FALSE(crossesWall(path));
    EXPECT_NEAR(path.back().z, 8.f, 0.3f);
    // Round one end of the wall: about 2 x sqrt(10.5^2 + 8^2), far more than the 16 m straight line.
    EXPECT_GT(length(path), 24.f);
    EXPECT_LT(length(path), 30.f);
}

TEST(NavMeshBuilderTest, GroundUnderAndBesideAnObstacleIsCutOut) {
    auto mesh = NavMeshBuilder::build(walledField());
    ASSERT_NE(mesh, nullptr);
    Vec3 p;
    ASSERT_TRUE(mesh->nearestPoint({0, 0, 0}, 2.f, p));
    // The nearest walkable ground is off the wall's face by at least the agent's radius.
    EXPECT_GE(std::abs(p.z), 0.5f + 0.5f - 0.31f);
    ASSERT_TRUE(mesh->nearestPoint({15, 0, 0}, 2.f, p));
    EXPECT_NEAR(p.x, 15.f, 1e-3f) << "open ground stays";
}

TEST(NavMeshBuilderTest, SteepAndHighGroundIsLeftOut) {
    NavMeshInput in;
    addFloor(in.ground, 20.f);
    // A ramp of 60 degrees up from the floor's edge: too steep to walk.
    auto b = uint32_t(in.ground.vertices.size());
    in.ground.vertices.insert(in.ground.vertices.end(),
                              {{10, 0, -10}, {10, 0, 10}, {14, 6.93f, 10}, {14, 6.93f, -10}});
    in.ground.indices.insert(in.ground.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    auto mesh = NavMeshBuilder::build(in);
    ASSERT_NE(mesh, nullptr);
    Vec3 p;
    ASSERT_TRUE(mesh->nearestPoint({12, 3.5f, 0}, 3.f, p));
    EXPECT_LT(p.x, 10.f) << "nothing walkable on the ramp";
}

TEST(NavMeshBuilderTest, BadInputIsRefusedWithALogLine) {
    struct Case {
        const char* what;
        NavMeshInput input;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    NavMeshInput onlyObstacles;
    onlyObstacles.obstacles.push_back({});
    cases.push_back({"obstacles only", onlyObstacles});
    NavMeshInput badIndices;
    badIndices.ground.vertices = {{0, 0, 0}, {1, 0, 0}};
    badIndices.ground.indices = {0, 1, 5};
    cases.push_back({"indices past the vertices", badIndices});
    NavMeshInput badCell = walledField();
    badCell.settings.cellSize = 0;
    cases.push_back({"zero cell size", badCell});
    NavMeshInput tooFine = walledField();
    tooFine.settings.cellSize = 0.001f;
    cases.push_back({"a grid too large", tooFine});
    for (const Case& c : cases) {
        int errors = Log::errorCount();
        EXPECT_EQ(NavMeshBuilder::build(c.input), nullptr) << c.what;
        EXPECT_GT(Log::errorCount(), errors) << c.what;
    }
}

TEST(NavMeshBuilderTest, BuildsOnSeveralThreadsAtOnce) {
    std::vector<std::future<std::shared_ptr<NavMesh>>> builds;
    for (int i = 0; i < 4; ++i)
        builds.push_back(std::async(std::launch::async, [] { return NavMeshBuilder::build(walledField()); }));
    int polys = -1;
    for (auto& f : builds) {
        auto mesh = f.get();
        ASSERT_NE(mesh, nullptr);
        if (polys < 0) polys = mesh->polygonCount();
        EXPECT_EQ(mesh->polygonCount(), polys) << "the same input gives the same mesh on any thread";
    }
}

} // namespace
} // namespace gallop::test
