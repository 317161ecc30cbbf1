// Neutral triangle soup for mesh colliders and navigation input: positions and index triples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace gallop {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices; // three a triangle, counter-clockwise seen from the walkable side

    size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.size() < 3; }
};

} // namespace gallop
