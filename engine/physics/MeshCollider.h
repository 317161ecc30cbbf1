// A static triangle mesh: terrain, arena floors, hurdle frames. Only static colliders or kinematic
// bodies may use one (a moving concave mesh cannot be solved); a dynamic body falls back to its box.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace gallop {

class MeshCollider : public Collider {
    GALLOP_COMPONENT(MeshCollider)
public:
    // Shared, so that spawned copies and the navigation build read the same triangles.
    std::shared_ptr<const TriangleMesh> mesh;

    void setMesh(TriangleMesh m) { mesh = std::make_shared<const TriangleMesh>(std::move(m)); }
    btCollisionShape* createShape(const Vec3& scale) const override;
};

} // namespace gallop
