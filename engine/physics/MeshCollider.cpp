/*
 * Turns the shared triangle mesh into a Bullet shape, dropping unusable triangles on the way; null
 * means there is nothing to collide with.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshShape.h"

namespace gallop {

GALLOP_REGISTER(MeshCollider, .base<Collider>())

namespace {

// Triangles whose indices point past the vertices are dropped, so bad data never reaches Bullet.
std::shared_ptr<const TriangleMesh> checked(const std::shared_ptr<const TriangleMesh>& in,
                                            const std::string& who) {
    size_t n = in->vertices.size();
    size_t bad = 0;
    for (uint32_t i : in->indices)
        if (i >= n) ++bad;
    // Good data is returned as the same shared pointer, so colliders sharing a mesh go on sharing
    // it and no vertices are copied.
    if (bad == 0 && in->indices.size() % 3 == 0) return in;
    auto out = std::make_shared<TriangleMesh>();
    out->vertices = in->vertices;
    // Leftover indices that make no full triangle are dropped: with 7 indices, t takes 0 and 3,
    // and index 6 is never read.
    for (size_t t = 0; t + 2 < in->indices.size(); t += 3) {
        const uint32_t* tri = &in->indices[t];
        if (tri[0] < n && tri[1] < n && tri[2] < n) out->indices.insert(out->indices.end(), tri, tri + 3);
    }
    Log::error("MeshCollider on '", who, "': dropped ", in->triangleCount() - out->triangleCount(),
               " triangles with indices past the ", n, " vertices");
    return out;
}

} // namespace

btCollisionShape* MeshCollider::createShape(const Vec3& scale) const {
    if (!mesh || mesh->empty()) {
        Log::error("MeshCollider on '", name(), "': no triangles; it collides with nothing");
        return nullptr;
    }
    auto m = checked(mesh, name());
    if (m->empty()) return nullptr;
    auto* shape = new MeshShape({m, nullptr});
    // Scale goes on the shape and not into the vertices, which other colliders may be using.
    if (glm::any(glm::notEqual(scale, Vec3(1.f)))) shape->setLocalScaling(bt::vec(scale));
    return shape;
}

} // namespace gallop
