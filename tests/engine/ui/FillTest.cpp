// The triangles of partly filled images: bars from each side and pies from each clock position.
#include <gtest/gtest.h>

#include "engine/ui/ImageMesh.h"

namespace gallop::test {
namespace {

using namespace gallop::ui;

// The rectangle and the texels differ in size and the texels do not start at zero, so a lost scale
// or a lost offset shows up in the texture coordinates.
const Box kRect{{0, 0}, {200, 100}};
const Box kTexels{{10, 10}, {74, 42}};

// One fill and the mesh it should give: the number of vertices and the box around them. Y grows
// downwards, so a fill from the bottom has the larger y values.
struct FillCase {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    size_t vertices;
    Box extent;
};

TEST(ImageFill, GeometryMatchesTheAmount) {
    // A quarter pie from the bottom runs clockwise from (100, 100) past the corner (0, 100) to (0,
    // 50); with the middle that is 4 vertices. Three quarters from the left pass three corners,
    // giving 6. An eighth from the right ends exactly in the corner (200, 100), which is not added
    // twice, so 3 remain: the angle is stretched with the rectangle. A full pie is a plain quad.
    const FillCase cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.f, 0, {}},
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, 4, {{0, 0}, {50, 100}}},
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.5f, 4, {{0, 0}, {100, 100}}},
        {FillMethod::Horizontal, FillOrigin::Left, true, 1.f, 4, {{0, 0}, {200, 100}}},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, 4, {{150, 0}, {200, 100}}},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.25f, 4, {{0, 75}, {200, 100}}},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 4, {{0, 0}, {200, 50}}},
        // Pies: the middle, the start, each corner passed and the end.
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.f, 0, {}},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.25f, 4, {{0, 50}, {100, 100}}},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f, 5, {{0, 0}, {100, 100}}},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 1.f, 4, {{0, 0}, {200, 100}}},
        {FillMethod::Radial360, FillOrigin::Top, true, 0.25f, 4, {{100, 0}, {200, 50}}},
        {FillMethod::Radial360, FillOrigin::Top, false, 0.25f, 4, {{0, 0}, {100, 50}}},
        {FillMethod::Radial360, FillOrigin::Top, true, 0.5f, 5, {{100, 0}, {200, 100}}},
        {FillMethod::Radial360, FillOrigin::Left, true, 0.75f, 6, {{0, 0}, {200, 100}}},
        {FillMethod::Radial360, FillOrigin::Right, true, 0.125f, 3, {{100, 50}, {200, 100}}},
    };
    // One mesh serves all the cases, so each call must replace the old contents; appending would
    // break the vertex counts.
    Mesh2D mesh;
    for (const FillCase& c : cases) {
        ImageMesh::filled(kRect, kTexels, c.method, c.origin, c.amount, c.clockwise, mesh);
        std::string what = "method " + std::to_string(int(c.method)) + " origin " +
                           std::to_string(int(c.origin)) + " amount " + std::to_string(c.amount) +
                           (c.clockwise ? " cw" : " ccw");
        // Stops the test on a mismatch, because the loop below reads both arrays with the same
        // index.
        ASSERT_EQ(mesh.pos.size(), c.vertices) << what;
        ASSERT_EQ(mesh.uv.size(), c.vertices) << what;
        if (c.vertices == 0) {
            EXPECT_TRUE(mesh.indices.empty()) << what;
            continue;
        }
        // A fan over n vertices has n - 2 triangles: 2 for a bar, 4 for the three-quarter pie.
        EXPECT_EQ(mesh.triangleCount(), c.vertices - 2) << what;
        Box e = mesh.extent();
        EXPECT_NEAR(e.min.x, c.extent.min.x, 1e-3f) << what;
        EXPECT_NEAR(e.min.y, c.extent.min.y, 1e-3f) << what;
        EXPECT_NEAR(e.max.x, c.extent.max.x, 1e-3f) << what;
        EXPECT_NEAR(e.max.y, c.extent.max.y, 1e-3f) << what;
        // Texels follow the positions: the rectangle's corner maps to the sprite's corner.
        for (size_t i = 0; i < mesh.pos.size(); ++i) {
            // The position as a fraction of the rectangle. For (50, 100) it is (0.25, 1), which
            // gives texel (10 + 16, 10 + 32) = (26, 42).
            Vec2 t = (mesh.pos[i] - kRect.min) / kRect.size();
            Vec2 want = kTexels.min + t * kTexels.size();
            EXPECT_NEAR(mesh.uv[i].x, want.x, 1e-3f) << what;
            EXPECT_NEAR(mesh.uv[i].y, want.y, 1e-3f) << what;
        }
    }
}

TEST(ImageFill, PieAreaGrowsWithTheAmount) {
    Mesh2D mesh;
    // Below any possible area, so the first amount passes; after that the amounts must stay in
    // rising order.
    float last = -1;
    for (float f : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.f}) {
        ImageMesh::filled({{0, 0}, {100, 100}}, kTexels, FillMethod::Radial360, FillOrigin::Top, f, true,
                          mesh);
        float area = 0;
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            Vec2 a = mesh.pos[mesh.indices[i]], b = mesh.pos[mesh.indices[i + 1]],
                 c = mesh.pos[mesh.indices[i + 2]];
            // Half the cross product of two edges is the triangle's area; the absolute value makes
            // the winding irrelevant.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        EXPECT_GT(area, last);
        if (f == 0.5f) {
            EXPECT_NEAR(area, 5000.f, 0.5f);
        }
        last = area;
    }
    EXPECT_NEAR(last, 10000.f, 0.5f);
}

TEST(ImageSlice, CornersKeepTheirSizeAndShrinkWhenTheRectIsSmall) {
    Mesh2D mesh;
    const Vec4 texelBorder{16, 16, 16, 16};
    // The border is 16 texels but 20 units on screen, so the two cannot be mixed up unnoticed.
    ImageMesh::sliced({{0, 0}, {300, 100}}, kTexels, texelBorder, Vec4(20), mesh);
    // A 4 by 4 grid of vertices stored row by row: index 1 is the second column, 4 the second row
    // and 8 the third. Its 9 cells make 18 triangles.
    ASSERT_EQ(mesh.pos.size(), 16u);
    EXPECT_EQ(mesh.triangleCount(), 18u);
    EXPECT_FLOAT_EQ(mesh.pos[1].x, 20.f);
    EXPECT_FLOAT_EQ(mesh.pos[2].x, 280.f);
    EXPECT_FLOAT_EQ(mesh.pos[4].y, 20.f);
    EXPECT_FLOAT_EQ(mesh.uv[1].x, kTexels.min.x + 16);
    // 30 high leaves no middle: the borders share it evenly.
    ImageMesh::sliced({{0, 0}, {300, 30}}, kTexels, texelBorder, Vec4(20), mesh);
    // Two borders of 20 need 40, so they shrink by 30 / 40 to 15 each. The second and third grid
    // rows then meet, and dropping the 3 cells between them leaves 18 - 6 = 12 triangles.
    EXPECT_FLOAT_EQ(mesh.pos[4].y, 15.f);
    EXPECT_FLOAT_EQ(mesh.pos[8].y, 15.f);
    EXPECT_EQ(mesh.triangleCount(), 12u); // the empty middle row is skipped
}

} // namespace
} // namespace gallop::test
