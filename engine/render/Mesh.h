// A triangle mesh on the CPU: vertices with normal, texture coordinates and a colour, indices and
// bounds. Made on any thread (see Shapes and Terrain); the renderer uploads it at its first draw
// and again after markChanged().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuHandle.h"

namespace gallop {

struct MeshVertex {
    Vec3 position{0.f};
    Vec3 normal{0.f, 1.f, 0.f};
    Vec2 uv{0.f};
    uint32_t rgba = 0xffffffffu; // 0xAABBGGRR, multiplies the material's colour
};

// 0xAABBGGRR from a colour with components in 0..1.
uint32_t packRgba(const Vec4& colour);
Vec4 unpackRgba(uint32_t rgba);

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // triangles, counter-clockwise seen from outside

    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Smooth normals from the triangles (area weighted); shared vertices blend, split ones don't.
    void recalculateNormals();
    // Adds another mesh moved by `transform` (normals follow), its colours multiplied by `tint`.
    // Static scenery merged this way draws in one call.
    void append(const Mesh& other, const Mat4& transform = Mat4(1.f), uint32_t tint = 0xffffffffu);
    void setColour(uint32_t rgba);
    void clear();
    size_t triangleCount() const { return indexCount() / 3; }
    // The indices there are (or were, before the arrays were dropped).
    size_t indexCount() const { return dropped_ ? droppedIndices_ : indices.size(); }

    // Merged scenery is built once and then only drawn, so its arrays need not outlive their
    // upload: a mesh that others were appended to frees them once it is on the GPU (or, in a run
    // without a renderer, once it is in a scene); its bounds and counts stay. keepArrays() opts out.
    bool dropsArrays() const { return merged_ && !keep_; }
    void keepArrays() { keep_ = true; }
    // Frees the arrays now, when dropsArrays(); nothing otherwise.
    void dropArrays();
    bool arraysDropped() const { return dropped_; }

    // Tells the renderer to upload again after the arrays were edited.
    void markChanged() { ++version_; }
    uint32_t version() const { return version_; }
    GpuHandle& gpu() const { return gpu_; }

private:
    Bounds bounds_;
    bool merged_ = false, keep_ = false, dropped_ = false;
    size_t droppedIndices_ = 0;
    uint32_t version_ = 1;
    mutable GpuHandle gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace gallop
