// Small helpers the scene builders share: placing a drawn mesh on a new entity, composing a
// transform for merging meshes, and turning drawn geometry into collider triangles.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace gallop {
class Entity;
}

namespace gallop::content {

class Props {
public:
    // A new entity under `parent` drawing `mesh` with `material`.
    static Entity* place(const std::string& name, Entity* parent, MeshPtr mesh, MaterialPtr material,
                         bool castShadows = true);
    // A piece of the ground everything stands on: casts no shadow, and is drawn after the rest.
    static Entity* placeGround(const std::string& name, Entity* parent, MeshPtr mesh, MaterialPtr material);
    static Mat4 trs(const Vec3& position, const Quat& rotation = Quat(1.f, 0.f, 0.f, 0.f),
                    const Vec3& scale = Vec3(1.f));
    static Quat yaw(float degrees);
    // Positions and triangles of a drawn mesh, for a MeshCollider.
    static TriangleMesh triangles(const Mesh& mesh);
    static MeshPtr share(Mesh mesh);
};

} // namespace gallop::content
