#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Entity.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace gallop {

namespace {

constexpr float kFarthest = 1e5f; // an unbounded ray still needs an end point

bool accepts(const Collider* c, uint32_t layerMask, bool hitTriggers) {
    return c && (hitTriggers || !c->isTrigger) && (layerMask & Physics::layerBit(c->entity().layer()));
}

// Colliders are told apart per compound child, so the mask and the trigger rule apply to each
// part of a body, not to the body as a whole.
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(uint32_t mask, bool triggers, bool all) : mask(mask), triggers(triggers), all(all) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::get().colliderOf(r.m_collisionObject, part);
        if (!accepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({c, float(r.m_hitFraction), bt::vec(n.normalized())});
        if (all) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    struct Found {
        Collider* collider;
        float fraction;
        Vec3 normal;
    };
    uint32_t mask;
    bool triggers, all;
    std::vector<Found> hits;
};

RaycastHit toHit(const RayQuery::Found& f, const Vec3& origin, const Vec3& dir, float length) {
    RaycastHit h;
    h.collider = f.collider;
    h.body = f.collider->attachedRigidBody();
    h.distance = f.fraction * length;
    h.point = origin + dir * h.distance;
    h.normal = f.normal;
    return h;
}

bool prepareRay(const Vec3& direction, float& maxDistance, Vec3& dir) {
    float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0)) return false;
    dir = direction / len;
    if (!std::isfinite(maxDistance) || maxDistance > kFarthest) maxDistance = kFarthest;
    return true;
}

std::vector<RayQuery::Found> castRay(const Vec3& origin, const Vec3& dir, float length, uint32_t mask,
                                     bool triggers, bool all) {
    PhysicsWorld& w = PhysicsWorld::get();
    w.build();
    RayQuery q(mask, triggers, all);
    w.bullet().rayTest(bt::vec(origin), bt::vec(origin + dir * length), q);
    return std::move(q.hits);
}

struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        if (cp.getDistance() > 0) return 0;
        // Our probe is one of the two; the other is the collider found.
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = PhysicsWorld::get().colliderOf(other, probeIsA ? indexB : indexA);
        if (accepts(c, mask, triggers) && seen.insert(c).second) found.push_back(c);
        return 0;
    }
    uint32_t mask;
    bool triggers;
    const btCollisionObject* probe = nullptr;
    std::set<Collider*> seen;
    std::vector<Collider*> found;
};

} // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, bool hitTriggers) {
    Vec3 dir;
    if (!prepareRay(direction, maxDistance, dir)) return false;
    auto hits = castRay(origin, dir, maxDistance, layerMask, hitTriggers, false);
    if (hits.empty()) return false;
    hit = toHit(hits.back(), origin, dir, maxDistance); // each accepted hit was nearer than the last
    return true;
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    RaycastHit ignored;
    return raycast(origin, direction, maxDistance, ignored, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, bool hitTriggers) {
    std::vector<RaycastHit> out;
    Vec3 dir;
    if (!prepareRay(direction, maxDistance, dir)) return out;
    for (const auto& f : castRay(origin, dir, maxDistance, layerMask, hitTriggers, true))
        out.push_back(toHit(f, origin, dir, maxDistance));
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A mesh answers once per triangle it is hit on (several where the ray meets an edge); one hit
    // a collider, the nearest.
    std::set<const Collider*> seen;
    std::erase_if(out, [&](const RaycastHit& h) { return !seen.insert(h.collider).second; });
    return out;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    if (!(radius > 0)) return {};
    PhysicsWorld& w = PhysicsWorld::get();
    w.build();
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::vec(center)));
    OverlapQuery q(layerMask, hitTriggers);
    q.probe = &probe;
    w.bullet().contactTest(&probe, q);
    return std::move(q.found);
}

Vec3 Physics::gravity() {
    return PhysicsWorld::get().gravity();
}

void Physics::setGravity(const Vec3& g) {
    PhysicsWorld::get().setGravity(g);
}

} // namespace gallop
