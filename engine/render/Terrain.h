// Ground as a regular grid of heights: sampled smoothly anywhere (for placing things on it and for
// colliders), and turned into meshes, whole or in chunks that the renderer can cull one by one.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Mesh.h"

namespace gallop {

class Terrain {
public:
    Terrain() = default;
    // cellsX × cellsZ cells over width × depth metres, centred on the origin.
    Terrain(float width, float depth, int cellsX, int cellsZ);
    static Terrain fromFunction(float width, float depth, int cellsX, int cellsZ,
                                const std::function<float(float x, float z)>& height);

    float width() const { return width_; }
    float depth() const { return depth_; }
    int cellsX() const { return cellsX_; }
    int cellsZ() const { return cellsZ_; }
    // Grid heights, (cellsX + 1) × (cellsZ + 1), row by row along +Z.
    std::vector<float>& heights() { return heights_; }
    const std::vector<float>& heights() const { return heights_; }
    float& at(int ix, int iz) { return heights_[size_t(iz) * (cellsX_ + 1) + ix]; }
    float at(int ix, int iz) const { return heights_[size_t(iz) * (cellsX_ + 1) + ix]; }
    Vec3 gridPoint(int ix, int iz) const;

    // Height under a world point on the triangles the mesh draws; clamped at the edges.
    float heightAt(float x, float z) const;
    Vec3 normalAt(float x, float z) const;

    // `uvTile` metres per texture repeat.
    Mesh mesh(float uvTile = 4.f) const;
    // The same surface in square chunks of about `chunkCells` cells a side.
    std::vector<Mesh> chunks(int chunkCells, float uvTile = 4.f) const;

private:
    Mesh region(int x0, int z0, int x1, int z1, float uvTile) const;
    Vec3 gridNormal(int ix, int iz) const;

    float width_ = 0, depth_ = 0;
    int cellsX_ = 0, cellsZ_ = 0;
    std::vector<float> heights_;
};

} // namespace gallop
