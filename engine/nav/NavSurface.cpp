/*
 * Collects the static colliders as input, bakes them on a worker thread and hands the result to
 * Navigation. bakeAsync gathers the input on the calling thread and starts the worker; onUpdate
 * polls for the result, or finishBake waits for it, and both pass it to install. While enabled,
 * the surface offers its mesh to Navigation, and it withdraws it when disabled.
 */
#include "engine/nav/NavSurface.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Register.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace gallop {

GALLOP_REGISTER(NavSurface, .method("bakeAsync", &NavSurface::bakeAsync))

namespace {

void addBox(TriangleMesh& out, const Transform& t, const Vec3& center, const Vec3& size) {
    static const uint32_t faces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    // out may already hold other shapes, so the face indices are shifted past their vertices.
    auto base = uint32_t(out.vertices.size());
    for (int i = 0; i < 8; ++i) {
        Vec3 c(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        out.vertices.push_back(t.transformPoint(center + c * size));
    }
    // Outward faces, so the top reads as walkable: the winding of every face is fixed here.
    for (uint32_t f : faces) out.indices.push_back(base + f);
}

} // namespace

// The copy shares the built mesh; a bake in progress stays with the original.
NavSurface::NavSurface(const NavSurface& o)
    : Component(o), mesh(o.mesh), settings(o.settings), layerMask(o.layerMask) {}

NavMeshInput NavSurface::collectInput() const {
    NavMeshInput in;
    in.settings = settings;
    for (Collider* c : findComponents<Collider>()) {
        // Triggers do not block, and a collider on a rigid body may move, so neither belongs in a
        // fixed mesh.
        if (c->isTrigger || !c->isActiveAndEnabled() || c->attachedRigidBody()) continue;
        if (!(layerMask & Physics::layerBit(c->entity().layer()))) continue;
        const Transform& t = c->entity().transform();
        if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            // Boxes count as ground, so agents can walk on their tops; spheres and capsules below
            // become obstacles.
            addBox(in.ground, t, box->center, box->size);
        } else if (auto* m = dynamic_cast<MeshCollider*>(c); m && m->mesh) {
            auto base = uint32_t(in.ground.vertices.size());
            for (const Vec3& v : m->mesh->vertices) in.ground.vertices.push_back(t.transformPoint(v));
            for (uint32_t i : m->mesh->indices) in.ground.indices.push_back(base + i);
        } else if (auto* s = dynamic_cast<SphereCollider*>(c)) {
            Vec3 scale = glm::abs(t.lossyScale());
            // The box around the sphere uses the largest scale: radius 0.5 at scale (1, 2, 1)
            // gives half extents of 1 m each way.
            float r = s->radius * std::max({scale.x, scale.y, scale.z});
            in.obstacles.push_back({t.transformPoint(s->center), Vec3(r), Quat(1.f, 0.f, 0.f, 0.f)});
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            Vec3 half(cap->radius);
            // The height covers the whole capsule, caps included: radius 0.3, height 2 and axis 1
            // give (0.3, 1, 0.3). The clamp keeps the index within the vector.
            half[std::clamp(cap->axis, 0, 2)] = std::max(cap->height * 0.5f, cap->radius);
            in.obstacles.push_back(
                {t.transformPoint(cap->center), half * glm::abs(t.lossyScale()), t.rotation()});
        }
    }
    return in;
}

void NavSurface::bakeAsync() {
    // A valid future is a bake still running or not yet installed; a second request is dropped.
    if (pending_.valid()) return;
    NavMeshInput in = collectInput();
    if (in.ground.empty()) {
        Log::error("NavSurface on '", name(), "': no static colliders to build a navigation mesh from");
        return;
    }
    // The worker owns its input outright, so the scene may change while it runs.
    pending_ = std::async(std::launch::async, [in = std::move(in)] { return NavMeshBuilder::build(in); });
}

void NavSurface::finishBake() {
    // get blocks until the worker is done and leaves the future invalid, which allows the next
    // bake.
    if (pending_.valid()) install(pending_.get());
}

void NavSurface::onUpdate() {
    // A wait of zero only asks whether the result is there, so the frame does not stall.
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        install(pending_.get());
}

void NavSurface::install(std::shared_ptr<const NavMesh> m) {
    // After a failed bake the previous mesh stays in use.
    if (!m) return; // the builder has logged why
    mesh = std::move(m);
    // A disabled surface just keeps the mesh; onEnable passes it on later.
    if (isActiveAndEnabled()) Navigation::setNavMesh(mesh);
}

void NavSurface::onEnable() {
    if (mesh) Navigation::setNavMesh(mesh);
}

void NavSurface::onDisable() {
    // Another surface may have set its own mesh since, and that one must stay.
    if (mesh && Navigation::navMesh() == mesh) Navigation::setNavMesh(nullptr);
}

} // namespace gallop
