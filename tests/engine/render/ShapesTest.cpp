/*
 * One table of shape builders runs through the same four checks: indices in range, outward unit
 * normals, outward winding and exact bounds. Each check builds its own mesh from the case and
 * reads only its arrays. Two separate tests then cover the triangle count of an open cylinder and
 * the texture scale of a plane.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "engine/render/Shapes.h"

using namespace gallop;

namespace {

struct ShapeCase {
    // Also becomes the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<Mesh()> make;
    Vec3 size; // expected extent of the bounds
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IndicesStayInsideTheVertexArray) {
    const Mesh m = GetParam().make();
    // Without this an empty mesh would pass, since the loop would have nothing to check.
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
}

TEST_P(ShapeTest, NormalsAreUnitLengthAndPointOutward) {
    // Every builder centres its shape on the origin and every shape here is convex, so an outward
    // normal never faces the centre.
    const Mesh m = GetParam().make();
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        // The plane passes through the origin, so its normal is at right angles to each position
        // and the dot product is 0, not above it.
        if (GetParam().name != "plane") {
            EXPECT_GT(glm::dot(v.normal, v.position), 0.f) << v.position.y;
        }
    }
}

TEST_P(ShapeTest, TrianglesWindCounterClockwiseSeenFromOutside) {
    const Mesh m = GetParam().make();
    int inward = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        const Vec3 face = glm::cross(b - a, c - a);
        // A zero-area triangle has no facing. A cone whose tip is built as a ring of radius 0
        // could produce them.
        ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
        // Facing the same way as the vertex normals (smooth shapes) is facing outward.
        const Vec3 n = m.vertices[m.indices[i]].normal + m.vertices[m.indices[i + 1]].normal +
                       m.vertices[m.indices[i + 2]].normal;
        if (glm::dot(face, n) <= 0.f) ++inward;
    }
    EXPECT_EQ(inward, 0);
}

TEST_P(ShapeTest, BoundsMatchTheRequestedSize) {
    const Mesh m = GetParam().make();
    const Vec3 size = m.bounds().max - m.bounds().min;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], GetParam().size[i], 1e-3f) << "axis " << i;
    EXPECT_NEAR(glm::length(m.bounds().center()), 0.f, 1e-3f);
}

// The round shapes use multiples of four segments. With 10, no vertex would reach one of the two
// axes and that extent would shrink to about 95 percent, far outside the 1e-3 allowed.
INSTANTIATE_TEST_SUITE_P(
    Builders, ShapeTest,
    testing::Values(
        ShapeCase{"box",
                  [] {
                      return Shapes::box({2.f, 1.f, 0.5f});
                  },
                  {2.f, 1.f, 0.5f}},
        // 16 segments put vertices exactly on both axes, so the bounds are the full diameter.
        ShapeCase{"cylinder", [] { return Shapes::cylinder(0.5f, 3.f, 16, true); }, {1.f, 3.f, 1.f}},
        ShapeCase{"frustum", [] { return Shapes::frustum(0.4f, 0.1f, 1.f, 8, true); }, {0.8f, 1.f, 0.8f}},
        ShapeCase{"cone", [] { return Shapes::frustum(0.5f, 0.f, 1.f, 12, true); }, {1.f, 1.f, 1.f}},
        ShapeCase{"sphere", [] { return Shapes::sphere(1.5f, 16, 10); }, {3.f, 3.f, 3.f}},
        ShapeCase{"capsule", [] { return Shapes::capsule(0.3f, 2.f, 12, 6); }, {0.6f, 2.f, 0.6f}},
        ShapeCase{"plane", [] { return Shapes::plane(4.f, 2.f, 3, 2, 1.f); }, {4.f, 0.f, 2.f}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(Shapes, OpenCylinderHasOnlyItsSide) {
    const Mesh capped = Shapes::cylinder(1.f, 1.f, 10, true);
    const Mesh open = Shapes::cylinder(1.f, 1.f, 10, false);
    // Ten segments give two side triangles each, 20 in all; the two caps add ten each.
    EXPECT_EQ(open.triangleCount(), 20u);
    EXPECT_EQ(capped.triangleCount(), 40u);
}

TEST(Shapes, PlaneTilesItsTextureByMetres) {
    const Mesh m = Shapes::plane(8.f, 4.f, 1, 1, 2.f);
    float umin = 1e9f, umax = -1e9f;
    for (const auto& v : m.vertices) {
        umin = std::min(umin, v.uv.x);
        umax = std::max(umax, v.uv.x);
    }
    EXPECT_FLOAT_EQ(umax - umin, 4.f); // 8 m at 2 m a repeat
}

} // namespace
