/*
 * Answers ray, overlap, sweep and penetration queries against the Bullet world. A query calls
 * PhysicsWorld::build() before it touches Bullet, runs a Bullet test with one of the callbacks
 * here and returns what that gathered. The callbacks turn a Bullet object and part index into a
 * Collider through colliderOf() and filter it with accepts(). Sweep and penetration queries also
 * leave out the probe's own body and screen candidates before the narrow phase. They test with a
 * temporary shape made from the collider, which they must delete themselves.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Entity.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace gallop {

namespace {

constexpr float kFarthest = 1e5f; // an unbounded ray still needs an end point

// A null collider is refused here, so callers can pass on the result of colliderOf() unchecked.
bool accepts(const Collider* c, uint32_t layerMask, bool hitTriggers) {
    return c && (hitTriggers || !c->isTrigger) && (layerMask & Physics::layerBit(c->entity().layer()));
}

// Colliders are told apart per compound child, so the mask and the trigger rule apply to each
// part of a body, not to the body as a whole.
struct RayQuery : btCollisionWorld::RayResultCallback {
    RayQuery(uint32_t mask, bool triggers, bool all) : mask(mask), triggers(triggers), all(all) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet puts a compound's child index or a mesh's triangle index in this field; -1 stands
        // for no part information.
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::get().colliderOf(r.m_collisionObject, part);
        // The returned fraction tells Bullet how far to go on looking. Handing back the current
        // one keeps a filtered collider from shortening the ray and hiding what lies behind it.
        if (!accepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({c, float(r.m_hitFraction), bt::vec(n.normalized())});
        // The fraction stays at 1 when all hits are wanted, so farther ones still come in. They
        // arrive in no useful order, which is why raycastAll() sorts them.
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

// `dir` must be a unit vector and `length` the one the ray was cast with: a fraction of 0.25 on a
// 40 unit ray is a distance of 10.
RaycastHit toHit(const RayQuery::Found& f, const Vec3& origin, const Vec3& dir, float length) {
    RaycastHit h;
    h.collider = f.collider;
    h.body = f.collider->attachedRigidBody();
    h.distance = f.fraction * length;
    h.point = origin + dir * h.distance;
    h.normal = f.normal;
    return h;
}

// Written as negated comparisons so that NaN fails too. maxDistance is changed in place, because
// the caller needs the clamped length again to turn fractions into distances; infinity becomes
// kFarthest.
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
        // Bullet also reports points where the shapes are close but still apart; a distance of
        // exactly 0 counts as touching.
        if (cp.getDistance() > 0) return 0;
        // Our probe is one of the two; the other is the collider found.
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = PhysicsWorld::get().colliderOf(other, probeIsA ? indexB : indexA);
        // One collider can give several contact points. The set filters the repeats, while the
        // vector keeps the order of discovery and not that of addresses.
        if (accepts(c, mask, triggers) && seen.insert(c).second) found.push_back(c);
        return 0;
    }
    uint32_t mask;
    bool triggers;
    const btCollisionObject* probe = nullptr;
    std::set<Collider*> seen;
    std::vector<Collider*> found;
};

// Whether anything of OBJECT could count for a shape query, decided before the narrow phase, which
// is where the time goes: a probe standing in its own horse would otherwise have the depth of that
// overlap worked out every time, only to be thrown away.
bool worthTesting(const btBroadphaseProxy* proxy, uint32_t mask, const RigidBody* own, bool bodies,
                  const Collider* self) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* p = o ? static_cast<ProxyBase*>(o->getUserPointer()) : nullptr;
    // Without a proxy there is nothing to judge by, so the object goes on to the narrow phase and
    // the callback decides.
    if (!p) return true;
    if (p->isBody) {
        auto* b = static_cast<BodyProxy*>(p);
        if (!bodies || b->body == own) return false;
        // One acceptable child is enough to test the whole body; hits on its other children are
        // filtered one by one in the callback.
        for (const ColliderProxy* c : b->children)
            if (accepts(c->collider, mask, false)) return true;
        return false;
    }
    auto* c = static_cast<ColliderProxy*>(p);
    // A collider with an object of its own can still belong to a body, so the body rules are
    // applied here as well.
    if (c->collider == self || (c->body && (!bodies || c->body->body == own))) return false;
    return accepts(c->collider, mask, false);
}

struct SweepQuery : btCollisionWorld::ConvexResultCallback {
    SweepQuery(const Collider& self, uint32_t mask, bool bodies, const Vec3& motion)
        : self(&self), mask(mask), bodies(bodies), own(self.attachedRigidBody()), motion(motion) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ConvexResultCallback::needsCollision(proxy) && worthTesting(proxy, mask, own, bodies, self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::get().colliderOf(r.m_hitCollisionObject, part);
        if (c == self || !accepts(c, mask, false)) return m_closestHitFraction;
        RigidBody* body = c->attachedRigidBody();
        if ((own && body == own) || (body && !bodies)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Vec3 normal = bt::vec(n.normalized());
        // Surfaces the shape moves along or away from do not block it, so a box resting on a floor
        // can slide. Moving by (1,0,0), a floor normal (0,1,0) gives 0 and is skipped, while a
        // wall normal (-1,0,0) gives -1 and counts. Scaling the tolerance by the motion's length
        // makes the test independent of how long the move is.
        if (glm::dot(normal, motion) >= -1e-6f * glm::length(motion)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        hit.collider = c;
        hit.body = body;
        hit.normal = normal;
        // Despite the field's name, Bullet gives this point in world space for a convex sweep, so
        // it needs no transform.
        hit.point = bt::vec(r.m_hitPointLocal);
        return r.m_hitFraction;
    }
    const Collider* self;
    uint32_t mask;
    bool bodies;
    const RigidBody* own;
    Vec3 motion;
    RaycastHit hit;
};

struct DepthQuery : btCollisionWorld::ContactResultCallback {
    DepthQuery(uint32_t mask, const RigidBody* own, const Collider* self)
        : mask(mask), own(own), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Bodies are always let in here, apart from the probe's own.
        return ContactResultCallback::needsCollision(proxy) && worthTesting(proxy, mask, own, true, self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet's distance is negative while shapes overlap: -0.02 is a depth of 0.02.
        const float depth = -cp.getDistance();
        if (depth <= 0) return 0;
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = PhysicsWorld::get().colliderOf(other, probeIsA ? indexB : indexA);
        if (!accepts(c, mask, false) || (own && c->attachedRigidBody() == own)) return 0;
        // Bullet's normal points from B to A; the probe leaves along it when it is A.
        const Vec3 out = bt::vec(cp.m_normalWorldOnB) * (probeIsA ? 1.f : -1.f);
        // Keeps one entry per collider, the deepest: contacts of 0.01 and 0.03 leave 0.03 with the
        // direction that belongs to it.
        auto it =
            std::find_if(found.begin(), found.end(), [&](const Penetration& p) { return p.collider == c; });
        if (it == found.end())
            found.push_back({c, depth, out});
        else if (depth > it->depth)
            *it = {c, depth, out};
        return 0;
    }
    uint32_t mask;
    const RigidBody* own;
    const Collider* self;
    const btCollisionObject* probe = nullptr;
    std::vector<Penetration> found;
};

} // namespace

// `hit` is written only on success; after false it still holds what the caller put there.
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
    // Relies on the sort above: the first entry seen for a collider is its nearest, and later ones
    // are erased.
    std::erase_if(out, [&](const RaycastHit& h) { return !seen.insert(h.collider).second; });
    return out;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                              bool hitTriggers) {
    if (!(radius > 0)) return {};
    PhysicsWorld& w = PhysicsWorld::get();
    w.build();
    btSphereShape shape(radius);
    // The probe lives on the stack and is never added to the world; contactTest() takes it as an
    // outside object.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::vec(center)));
    OverlapQuery q(layerMask, hitTriggers);
    // The callback needs this to tell which side of a contact is the probe, so it is set before
    // the test.
    q.probe = &probe;
    w.bullet().contactTest(&probe, q);
    return std::move(q.found);
}

bool Physics::sweep(const Collider& collider, const Vec3& motion, RaycastHit& hit, uint32_t layerMask,
                    bool hitBodies, const Vec3& shift) {
    const float length = glm::length(motion);
    // Too short a motion has no usable direction; NaN is refused as well.
    if (!(length > 1e-7f)) return false;
    PhysicsWorld& w = PhysicsWorld::get();
    w.build(); // as every query: the world as the last step left it, never a push of every move
    const Transform& t = collider.entity().transform();
    // The shape belongs to this function. A collider without a usable shape gives null and the
    // sweep reports no hit.
    btCollisionShape* shape = collider.createShape(t.lossyScale());
    if (!shape) return false;
    bool found = false;
    // Bullet can sweep convex shapes only, so a mesh collider finds nothing here.
    if (shape->isConvex()) {
        // The centre goes through the entity's full transform, scale included, while `shift` is
        // added afterwards in world units.
        const btTransform from = bt::pose(t.transformPoint(collider.center) + shift, t.rotation());
        // Start and end share one rotation, so the shape slides without turning.
        btTransform to = from;
        to.setOrigin(from.getOrigin() + bt::vec(motion));
        SweepQuery q(collider, layerMask, hitBodies, motion);
        w.bullet().convexSweepTest(static_cast<btConvexShape*>(shape), from, to, q);
        if (q.hit.collider) {
            hit = q.hit;
            hit.distance = q.m_closestHitFraction * length;
            found = true;
        }
    }
    delete shape;
    return found;
}

std::vector<Penetration> Physics::penetrations(const Collider& collider, uint32_t layerMask) {
    return penetrations(collider, collider.entity().transform().localToWorld(), layerMask);
}

// `world` supplies the position and rotation to test at, so a pose can be tried without moving the
// entity. The shape's size still comes from the entity's current scale.
std::vector<Penetration> Physics::penetrations(const Collider& collider, const Mat4& world,
                                               uint32_t layerMask) {
    PhysicsWorld& w = PhysicsWorld::get();
    w.build();
    btCollisionShape* shape = collider.createShape(collider.entity().transform().lossyScale());
    if (!shape) return {};
    const Vec3 at = Vec3(world * Vec4(collider.center, 1.f));
    // The matrix columns carry the scale in their lengths, and a quaternion needs pure rotation: a
    // column (0,0,2) becomes (0,0,1).
    const glm::mat3 axes(glm::normalize(Vec3(world[0])), glm::normalize(Vec3(world[1])),
                         glm::normalize(Vec3(world[2])));
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(bt::pose(at, glm::quat_cast(axes)));
    DepthQuery q(layerMask, collider.attachedRigidBody(), &collider);
    q.probe = &probe;
    w.bullet().contactTest(&probe, q);
    // The probe still points at this shape, so it may go only once the test is done.
    delete shape;
    // The probe's own stand-in in the world (a static or trigger collider's object) is not a neighbour.
    std::erase_if(q.found, [&](const Penetration& p) { return p.collider == &collider; });
    return std::move(q.found);
}

Vec3 Physics::gravity() {
    return PhysicsWorld::get().gravity();
}

void Physics::setGravity(const Vec3& g) {
    PhysicsWorld::get().setGravity(g);
}

} // namespace gallop
