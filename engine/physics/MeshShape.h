// A Bullet triangle-mesh shape that keeps its triangles alive: Bullet only points at vertex
// memory, so the shape holds the shared mesh and the index wrapper itself. Internal.
#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/physics/TriangleMesh.h"

namespace gallop {

struct MeshShapeData {
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
};

class MeshShape : private MeshShapeData, public btBvhTriangleMeshShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    MeshShape(MeshShapeData data);
    const TriangleMesh& mesh() const { return *MeshShapeData::mesh; }

private:
    static btTriangleIndexVertexArray* wrap(MeshShapeData& data);
};

} // namespace gallop
