/*
 * Puts meshes on entities and prepares geometry for merging. Builders append pieces to one Mesh,
 * each posed by trs, then hand it to share, which refreshes the bounds once at the end.
 */
#include "content/builders/Props.h"

#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"

namespace gallop::content {

Entity* Props::place(const std::string& name, Entity* parent, MeshPtr mesh, MaterialPtr material,
                     bool castShadows) {
    Entity* e = Entity::create(name, parent);
    auto* r = e->addComponent<MeshRenderer>();
    r->set(std::move(mesh), std::move(material));
    r->castShadows = castShadows;
    return e;
}

Entity* Props::placeGround(const std::string& name, Entity* parent, MeshPtr mesh, MaterialPtr material) {
    Entity* e = place(name, parent, std::move(mesh), std::move(material), false);
    e->getComponent<MeshRenderer>()->ground = true;
    return e;
}

// Scales along the object's own axes, then turns, then moves: with scale.x 2, yaw(90) and position
// (5, 0, 0), the point (1, 0, 0) lands at (5, 0, -2).
Mat4 Props::trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.f);
    return m;
}

Quat Props::yaw(float degrees) {
    return glm::angleAxis(degrees * kDeg2Rad, Vec3(0.f, 1.f, 0.f));
}

// Vertices keep their order, so the indices carry over unchanged.
TriangleMesh Props::triangles(const Mesh& mesh) {
    TriangleMesh t;
    t.vertices.reserve(mesh.vertices.size());
    for (const MeshVertex& v : mesh.vertices) t.vertices.push_back(v.position);
    t.indices = mesh.indices;
    return t;
}

MeshPtr Props::share(Mesh mesh) {
    mesh.recalculateBounds();
    return std::make_shared<Mesh>(std::move(mesh));
}

} // namespace gallop::content
