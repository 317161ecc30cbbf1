/*
 * Checks what Mesh::append does to a part placed by a matrix: bounds, indices, normals, winding
 * and vertex colours must all suit the new place. Later tests rebuild normals and drop the vertex
 * and index arrays, after which bounds and counts must still answer. Everything works on the
 * arrays in memory, with no window or renderer.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Shapes.h"

using namespace gallop;

namespace {

// The scale applies first, then the yaw, then the move, so neither the turn nor the scale disturbs
// the position t.
Mat4 place(const Vec3& t, float yawDeg, const Vec3& s) {
    Mat4 m = glm::translate(Mat4(1.f), t);
    m = glm::rotate(m, yawDeg * kDeg2Rad, Vec3(0, 1, 0));
    return glm::scale(m, s);
}

TEST(Mesh, MergedBoundsCoverEveryPart) {
    const Mesh box = Shapes::box({1.f, 1.f, 1.f});
    const Mesh ball = Shapes::sphere(0.5f);
    Mesh merged;
    const Mat4 a = place({10.f, 0.f, 0.f}, 45.f, Vec3(1.f));
    const Mat4 b = place({-3.f, 2.f, 5.f}, 0.f, {2.f, 4.f, 2.f});
    merged.append(box, a);
    merged.append(ball, b);

    Bounds expected = box.bounds().transformed(a);
    expected.grow(ball.bounds().transformed(b));
    // The ball's radius 0.5 doubles to 1 around x = -3, giving -4. In y it grows fourfold to 2
    // around 2, giving the 4 below.
    EXPECT_NEAR(merged.bounds().min.x, -4.f, 1e-4f);
    // A unit box turned by 45 degrees reaches half its diagonal, about 0.707, along x.
    EXPECT_NEAR(merged.bounds().max.x, 10.f + std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(merged.bounds().max.y, 4.f, 1e-4f);
    // The merged bounds may be tighter than the transformed boxes of the parts, but never wider.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(merged.bounds().min[i], expected.min[i] - 1e-4f);
        EXPECT_LE(merged.bounds().max[i], expected.max[i] + 1e-4f);
    }
    EXPECT_EQ(merged.vertices.size(), box.vertices.size() + ball.vertices.size());
    // A part's indices have to be shifted past the vertices already merged; one at or above the
    // count would read outside the array.
    for (uint32_t i : merged.indices) ASSERT_LT(i, merged.vertices.size());
}

TEST(Mesh, MergingUnderNonUniformScaleKeepsNormalsPerpendicular) {
    // A sphere stretched along X: at its widest point the surface still faces +X, and a naive
    // (un-inverted) normal transform would tilt normals elsewhere towards the long axis.
    Mesh m;
    m.append(Shapes::sphere(1.f, 24, 12), glm::scale(Mat4(1.f), Vec3(3.f, 1.f, 1.f)));
    for (const auto& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        // The ellipsoid x²/9 + y² + z² = 1 has its gradient along (x/9, y, z).
        const Vec3 g = glm::normalize(Vec3(v.position.x / 9.f, v.position.y, v.position.z));
        // Towards the centre the gradient loses its direction. Points on this surface lie at least
        // 1 away from it.
        if (glm::length(v.position) > 0.5f) {
            // The sphere point (0.707, 0.707, 0) moves to (2.12, 0.707, 0), where the true normal
            // is about (0.32, 0.95, 0). Scaling the normal like the position would give (0.95,
            // 0.32, 0), a dot product of only 0.6.
            EXPECT_GT(glm::dot(g, v.normal), 0.999f);
        }
    }
}

TEST(Mesh, MirroredPartsStayOutwardFacing) {
    Mesh m;
    // A negative scale on one axis turns the winding round, so append has to reverse each triangle
    // to keep it facing out.
    m.append(Shapes::box({1.f, 1.f, 1.f}), glm::scale(Mat4(1.f), Vec3(-1.f, 1.f, 1.f)));
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // The box surrounds the origin, so a triangle's centre also points outwards and must agree
        // with the normal its winding gives.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f), 0.f) << "triangle " << i / 3;
        EXPECT_GT(glm::dot(m.vertices[m.indices[i]].normal, a), 0.f);
    }
}

TEST(Mesh, TintMultipliesVertexColours) {
    Mesh m;
    Mesh part = Shapes::box(Vec3(1.f));
    part.setColour(packRgba({1.f, 0.5f, 1.f, 1.f}));
    m.append(part, Mat4(1.f), packRgba({0.5f, 1.f, 1.f, 1.f}));
    const Vec4 c = unpackRgba(m.vertices[0].rgba);
    // Each channel is a product: red 1 x 0.5, green 0.5 x 1, blue 1 x 1. The tolerance allows for
    // rounding in the packed colour.
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 1.f, 0.01f);
}

TEST(Mesh, RecalculatedNormalsOfABoxFaceOutward) {
    Mesh m = Shapes::box({2.f, 2.f, 2.f});
    // Cleared first, so the normals the shape came with cannot pass the test.
    for (auto& v : m.vertices) v.normal = Vec3(0.f);
    m.recalculateNormals();
    for (const auto& v : m.vertices) {
        // Faces are split, so each vertex takes its own face's normal: one axis, pointing away.
        EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-5f);
        // At the corner (1, 1, 1) a face normal such as (1, 0, 0) gives 1; a normal averaged over
        // three faces would give about 1.73.
        EXPECT_NEAR(glm::dot(v.normal, v.position), 1.f, 1e-5f);
    }
}

TEST(Mesh, OnlyMergedMeshesDropTheirArraysAndKeepBoundsAndCounts) {
    Mesh merged;
    for (int i = 0; i < 50; ++i)
        merged.append(Shapes::box({1.f, 1.f, 1.f}), place({float(i), 0, 0}, 0, Vec3(1)));
    // Taken before the drop, as the array's own size is gone afterwards.
    const size_t indices = merged.indices.size();
    const Bounds bounds = merged.bounds();
    ASSERT_TRUE(merged.dropsArrays());
    merged.dropArrays();
    EXPECT_TRUE(merged.arraysDropped());
    EXPECT_TRUE(merged.vertices.empty());
    EXPECT_EQ(merged.indexCount(), indices);
    EXPECT_EQ(merged.triangleCount(), indices / 3);
    EXPECT_EQ(merged.bounds().min, bounds.min);
    EXPECT_EQ(merged.bounds().max, bounds.max);

    // A shape made whole (never merged into) or a merged one that asked to keep them stays whole.
    Mesh shape = Shapes::box({1.f, 1.f, 1.f});
    Mesh kept;
    kept.keepArrays();
    kept.append(shape);
    for (Mesh* m : {&shape, &kept}) {
        m->dropArrays();
        EXPECT_FALSE(m->arraysDropped());
        EXPECT_EQ(m->indexCount(), m->indices.size());
        EXPECT_FALSE(m->vertices.empty());
    }

    // Merging from a dropped mesh would silently add nothing: it is said.
    int errors = Log::errorCount();
    Mesh more;
    more.append(merged);
    EXPECT_EQ(Log::errorCount(), errors + 1);
}

TEST(Bounds, RotatedBoxGrowsToHoldItsCorners) {
    const Bounds unit{Vec3(-1.f), Vec3(1.f)};
    const Bounds turned = unit.transformed(glm::rotate(Mat4(1.f), kPi / 4.f, Vec3(0, 1, 0)));
    // The corner (1, 1) in the xz plane lies √2 from the axis and turns onto x; y is the axis
    // itself and keeps its 1.
    EXPECT_NEAR(turned.max.x, std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR(turned.max.y, 1.f, 1e-5f);
    EXPECT_FALSE(Bounds{}.valid());
    // An empty box must stay empty when transformed, not turn into a valid one.
    EXPECT_FALSE(Bounds{}.transformed(Mat4(1.f)).valid());
}

} // namespace
