#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace gallop {

uint32_t packRgba(const Vec4& c) {
    auto byte = [](float v) { return uint32_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Vec4 unpackRgba(uint32_t rgba) {
    return Vec4(float(rgba & 0xff), float(rgba >> 8 & 0xff), float(rgba >> 16 & 0xff), float(rgba >> 24)) /
           255.f;
}

void Mesh::recalculateBounds() {
    bounds_ = {};
    for (const auto& v : vertices) bounds_.grow(v.position);
}

void Mesh::recalculateNormals() {
    for (auto& v : vertices) v.normal = Vec3(0.f);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex& a = vertices[indices[i]];
        MeshVertex& b = vertices[indices[i + 1]];
        MeshVertex& c = vertices[indices[i + 2]];
        // Unnormalised: the cross product's length is twice the area, which is the weight we want.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& v : vertices) {
        const float len = glm::length(v.normal);
        v.normal = len > 1e-12f ? v.normal / len : Vec3(0, 1, 0);
    }
    markChanged();
}

namespace {
template <class T> void growFor(std::vector<T>& v, size_t more) {
    const size_t need = v.size() + more;
    if (need > v.capacity()) v.reserve(std::max(need, v.capacity() + v.capacity() / 8));
}
} // namespace

void Mesh::append(const Mesh& other, const Mat4& transform, uint32_t tint) {
    if (other.dropped_)
        Log::error("mesh: appending one whose arrays were dropped after drawing adds nothing");
    merged_ = true;
    const auto base = uint32_t(vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform turns the winding inside out; flip it back so faces stay outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.f;
    const Vec4 t = unpackRgba(tint);
    // Grown by an eighth at a time: an exact reserve at each append copied the whole mesh for
    // every part merged (quadratic in the parts), while doubling leaves up to half of a large
    // mesh's memory unused until it is dropped.
    growFor(vertices, other.vertices.size());
    for (MeshVertex v : other.vertices) {
        v.position = Vec3(transform * Vec4(v.position, 1.f));
        const Vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : Vec3(0, 1, 0);
        if (tint != 0xffffffffu) v.rgba = packRgba(unpackRgba(v.rgba) * t);
        vertices.push_back(v);
        bounds_.grow(v.position);
    }
    growFor(indices, other.indices.size());
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
    markChanged();
}

void Mesh::setColour(uint32_t rgba) {
    for (auto& v : vertices) v.rgba = rgba;
    markChanged();
}

void Mesh::dropArrays() {
    if (!dropsArrays() || dropped_) return;
    droppedIndices_ = indices.size();
    dropped_ = true;
    std::vector<MeshVertex>().swap(vertices);
    std::vector<uint32_t>().swap(indices);
}

void Mesh::clear() {
    vertices.clear();
    indices.clear();
    dropped_ = false;
    bounds_ = {};
    markChanged();
}

} // namespace gallop
