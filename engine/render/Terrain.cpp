/*
 * Keeps a grid of corner heights and answers two kinds of question from it: the height or slope at
 * a point, and triangle meshes of the surface. mesh() and chunks() both go through region(), which
 * takes positions and normals from the whole grid. heightAt() must split cells the same way as
 * region(), or things placed on the ground would float or sink.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

namespace gallop {

// The heights are sized from the clamped counts, one more corner than cells each way: 2 × 3 cells
// hold 3 × 4 = 12 heights.
Terrain::Terrain(float width, float depth, int cellsX, int cellsZ)
    : width_(width), depth_(depth), cellsX_(std::max(cellsX, 1)), cellsZ_(std::max(cellsZ, 1)),
      heights_(size_t(cellsX_ + 1) * size_t(cellsZ_ + 1), 0.f) {}

Terrain Terrain::fromFunction(float width, float depth, int cellsX, int cellsZ,
                              const std::function<float(float, float)>& height) {
    Terrain t(width, depth, cellsX, cellsZ);
    for (int iz = 0; iz <= t.cellsZ_; ++iz)
        for (int ix = 0; ix <= t.cellsX_; ++ix) {
            // Only x and z matter here; the height in p is still the initial 0.
            const Vec3 p = t.gridPoint(ix, iz);
            t.at(ix, iz) = height ? height(p.x, p.z) : 0.f;
        }
    return t;
}

Vec3 Terrain::gridPoint(int ix, int iz) const {
    return Vec3(width_ * (float(ix) / float(cellsX_) - 0.5f), at(ix, iz),
                depth_ * (float(iz) / float(cellsZ_) - 0.5f));
}

float Terrain::heightAt(float x, float z) const {
    if (heights_.empty()) return 0.f;
    const float gx = std::clamp((x / width_ + 0.5f) * float(cellsX_), 0.f, float(cellsX_));
    const float gz = std::clamp((z / depth_ + 0.5f) * float(cellsZ_), 0.f, float(cellsZ_));
    // On the far edge gx equals cellsX_, so the last cell is used with fx = 1 and ix + 1 stays
    // inside the grid.
    const int ix = std::min(int(gx), cellsX_ - 1);
    const int iz = std::min(int(gz), cellsZ_ - 1);
    const float fx = gx - float(ix), fz = gz - float(iz);
    // With h01 = 4 and the other corners 0, the point fx = 0.25, fz = 0.5 is in the first
    // triangle: (0 - 4) × 0.25 + 4 × 0.5 = 1.
    const float h00 = at(ix, iz), h10 = at(ix + 1, iz), h01 = at(ix, iz + 1), h11 = at(ix + 1, iz + 1);
    // Each cell is split along its (0,0)-(1,1) diagonal, exactly as region() triangulates it.
    if (fz >= fx) return h00 + (h11 - h01) * fx + (h01 - h00) * fz;
    return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
}

Vec3 Terrain::normalAt(float x, float z) const {
    const float ex = width_ / float(std::max(cellsX_, 1)) * 0.5f;
    const float ez = depth_ / float(std::max(cellsZ_, 1)) * 0.5f;
    const float dx = heightAt(x + ex, z) - heightAt(x - ex, z);
    const float dz = heightAt(x, z + ez) - heightAt(x, z - ez);
    return glm::normalize(Vec3(-dx / (2.f * ex), 1.f, -dz / (2.f * ez)));
}

// Reads neighbours from the whole grid, even outside the region being built, so chunks get equal
// normals along a shared border and no lighting seam shows.
Vec3 Terrain::gridNormal(int ix, int iz) const {
    // Central differences over the grid, one-sided at the border.
    const int x0 = std::max(ix - 1, 0), x1 = std::min(ix + 1, cellsX_);
    const int z0 = std::max(iz - 1, 0), z1 = std::min(iz + 1, cellsZ_);
    // The real span: two cells inside, one at the border.
    const float sx = width_ / float(cellsX_) * float(x1 - x0);
    const float sz = depth_ / float(cellsZ_) * float(z1 - z0);
    const float dx = (at(x1, iz) - at(x0, iz)) / sx;
    const float dz = (at(ix, z1) - at(ix, z0)) / sz;
    return glm::normalize(Vec3(-dx, 1.f, -dz));
}

Mesh Terrain::region(int x0, int z0, int x1, int z1, float uvTile) const {
    Mesh m;
    if (heights_.empty()) return m;
    const int nx = x1 - x0, nz = z1 - z0;
    m.vertices.reserve(size_t(nx + 1) * size_t(nz + 1));
    for (int iz = z0; iz <= z1; ++iz)
        for (int ix = x0; ix <= x1; ++ix) {
            const Vec3 p = gridPoint(ix, iz);
            // Taken from terrain position, not from the chunk's corner, so the texture runs on
            // unbroken between chunks.
            const Vec2 uv = uvTile > 0.f ? Vec2(p.x, p.z) / uvTile : Vec2(0.f);
            m.vertices.push_back({p, gridNormal(ix, iz), uv, 0xffffffffu});
        }
    const auto stride = uint32_t(nx + 1);
    m.indices.reserve(size_t(nx) * size_t(nz) * 6);
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) {
            const uint32_t a = uint32_t(iz) * stride + uint32_t(ix);
            const uint32_t b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    m.recalculateBounds();
    return m;
}

Mesh Terrain::mesh(float uvTile) const {
    return region(0, 0, cellsX_, cellsZ_, uvTile);
}

std::vector<Mesh> Terrain::chunks(int chunkCells, float uvTile) const {
    std::vector<Mesh> out;
    chunkCells = std::max(chunkCells, 1);
    // The last chunk in a row takes what is left: 10 cells in chunks of 4 give 4, 4 and 2.
    for (int z0 = 0; z0 < cellsZ_; z0 += chunkCells)
        for (int x0 = 0; x0 < cellsX_; x0 += chunkCells)
            out.push_back(region(x0, z0, std::min(x0 + chunkCells, cellsX_),
                                 std::min(z0 + chunkCells, cellsZ_), uvTile));
    return out;
}

} // namespace gallop
