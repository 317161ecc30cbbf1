#include "engine/physics/MeshShape.h"

namespace gallop {

btTriangleIndexVertexArray* MeshShape::wrap(MeshShapeData& data) {
    const TriangleMesh& m = *data.mesh;
    // Bullet takes non-const pointers but never writes through them for a static mesh.
    auto* idx = reinterpret_cast<int*>(const_cast<uint32_t*>(m.indices.data()));
    auto* verts = reinterpret_cast<btScalar*>(const_cast<Vec3*>(m.vertices.data()));
    data.triangles = std::make_unique<btTriangleIndexVertexArray>(
        int(m.indices.size() / 3), idx, int(3 * sizeof(uint32_t)), int(m.vertices.size()), verts,
        int(sizeof(Vec3)));
    return data.triangles.get();
}

MeshShape::MeshShape(MeshShapeData data)
    : MeshShapeData(std::move(data)), btBvhTriangleMeshShape(wrap(*this), true, true) {}

} // namespace gallop
