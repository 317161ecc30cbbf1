/*
 * Terrain is checked against answers worked out separately: the source function at grid points, a
 * search through the mesh's triangles between them, and a slope whose normal is known. The last
 * test compares the chunks with the undivided mesh.
 */
#include <gtest/gtest.h>

#include "engine/render/Terrain.h"

using namespace gallop;

namespace {

// The product term matters: without it the four corners of each grid cell would lie in one plane,
// and either diagonal would give the same surface. In a 5 m by 5 m cell it makes the two diagonals
// differ by 1.25 at the centre, so heightAt must split cells as the mesh does.
float wavy(float x, float z) {
    return 3.f * std::sin(x * 0.3f) + 2.f * std::cos(z * 0.2f) + 0.1f * x * z;
}

// The height of the mesh's own triangles under (x, z), found by searching them.
float meshHeight(const Mesh& m, float x, float z) {
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        // Twice the signed area seen from above; dividing by it gives the weight of each corner.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const float wc = 1.f - wa - wb;
        // The small negative allowance keeps points on a shared edge from falling between two
        // triangles.
        if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) return wa * a.y + wb * b.y + wc * c.y;
    }
    // NAN fails any EXPECT_NEAR, so a hole in the mesh cannot pass unnoticed.
    return NAN;
}

TEST(Terrain, SampledHeightIsTheHeightOfTheDrawnSurface) {
    // Objects placed with heightAt must sit on what the player sees, not on a smoother guess.
    const Terrain t = Terrain::fromFunction(40.f, 30.f, 8, 6, wavy);
    const Mesh m = t.mesh();
    // The steps do not divide the 5 m cells, so samples land at varied places inside them.
    for (float x = -19.f; x <= 19.f; x += 2.7f)
        for (float z = -14.f; z <= 14.f; z += 1.9f) EXPECT_NEAR(t.heightAt(x, z), meshHeight(m, x, z), 1e-3f);
}

TEST(Terrain, GridPointsKeepTheirHeightsAndEdgesClamp) {
    const Terrain t = Terrain::fromFunction(40.f, 30.f, 8, 6, wavy);
    for (int iz = 0; iz <= 6; ++iz)
        for (int ix = 0; ix <= 8; ++ix) {
            const Vec3 p = t.gridPoint(ix, iz);
            EXPECT_NEAR(t.heightAt(p.x, p.z), wavy(p.x, p.z), 1e-4f);
        }
    // The terrain is centred on the origin, so its edges are at x = 20 and z = -15.
    EXPECT_FLOAT_EQ(t.heightAt(500.f, 0.f), t.heightAt(20.f, 0.f));
    EXPECT_FLOAT_EQ(t.heightAt(-20.f, -400.f), t.heightAt(-20.f, -15.f));
}

TEST(Terrain, NormalsOfASlopeFaceUpAndDownhill) {
    // A plane rising 0.5 m per metre along +X: every normal is (-0.5, 1, 0) normalised.
    const Terrain t = Terrain::fromFunction(20.f, 20.f, 10, 10, [](float x, float) { return 0.5f * x; });
    const Vec3 expected = glm::normalize(Vec3(-0.5f, 1.f, 0.f));
    for (const auto& v : t.mesh().vertices) EXPECT_NEAR(glm::dot(v.normal, expected), 1.f, 1e-5f);
    EXPECT_NEAR(glm::dot(t.normalAt(3.3f, -2.f), expected), 1.f, 1e-5f);
    const Mesh m = t.mesh();
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        ASSERT_GT(glm::cross(b - a, c - a).y, 0.f) << "triangle " << i / 3 << " faces down";
    }
}

TEST(Terrain, ChunksCoverTheWholeSurface) {
    const Terrain t = Terrain::fromFunction(100.f, 60.f, 25, 15, wavy);
    const Mesh whole = t.mesh();
    const std::vector<Mesh> parts = t.chunks(8);
    // 25 cells in eights make 8, 8, 8 and 1; 15 make 8 and 7.
    EXPECT_EQ(parts.size(), 4u * 2u);
    size_t triangles = 0;
    Bounds all;
    for (const Mesh& p : parts) {
        triangles += p.triangleCount();
        all.grow(p.bounds());
        for (uint32_t i : p.indices) ASSERT_LT(i, p.vertices.size());
    }
    // A skipped or repeated cell would change the sum.
    EXPECT_EQ(triangles, whole.triangleCount());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(all.min[i], whole.bounds().min[i]);
        EXPECT_FLOAT_EQ(all.max[i], whole.bounds().max[i]);
    }
}

} // namespace
