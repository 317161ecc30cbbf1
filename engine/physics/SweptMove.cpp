#include "engine/physics/SweptMove.h"

#include <algorithm>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsProxies.h"

namespace gallop {

namespace {

// Half the thickness of a part across its own axes: the largest ball about its centre that it
// holds, near enough for boxes, spheres and capsules.
btScalar halfThickness(const btCollisionShape& shape) {
    btVector3 mn, mx;
    shape.getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 half = (mx - mn) * 0.5f;
    return std::min({half.x(), half.y(), half.z()});
}

// The part drawn in by a tenth of its half thickness all round, so that it does not stop at what
// it only touches. Boxes, spheres and capsules keep their form; anything else is stood in for by
// the largest ball about its centre.
std::unique_ptr<btConvexShape> core(const btCollisionShape& shape, btScalar r) {
    const btScalar in = 0.1f * r;
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin() -
                                            btVector3(in, in, in));
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& cap = static_cast<const btCapsuleShape&>(shape);
        const btScalar radius = cap.getRadius() - in;
        const btScalar length = 2 * std::max<btScalar>(cap.getHalfHeight() - in, 0);
        if (cap.getUpAxis() == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
        if (cap.getUpAxis() == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
        return std::make_unique<btCapsuleShape>(radius, length);
    }
    default:
        return std::make_unique<btSphereShape>(r - in);
    }
}

// The first solid thing a part meets moving by MOTION (in the frame the query runs in). What it
// moves away from or along is no obstacle, nor a graze shallower than SLACK, which the next step's
// contacts take care of, nor what it already stood in (a pole a horse was put down on): the way
// out of that is the contacts' to find, and a sweep from inside knows no face to stop at.
struct PartSweep : btCollisionWorld::ConvexResultCallback {
    PartSweep(const btVector3& motion, btScalar slack, bool fixedOnly)
        : motion(motion), slack(slack), fixedOnly(fixedOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return (!fixedOnly || o->isStaticOrKinematicObject()) && o->hasContactResponse() &&
               ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (r.m_hitFraction <= 0 || n.dot(motion) >= -slack) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n.normalized();
        return r.m_hitFraction;
    }
    btVector3 motion;
    btScalar slack;
    bool fixedOnly;
    btVector3 normal{0, 1, 0};
};

// Where the body's move ends: the share of the step's move it makes, the shift that is, and what
// it ran into (the face's normal and that thing's speed there).
struct MoveEnd {
    btScalar fraction = 1;
    btVector3 shift{0, 0, 0};
    btVector3 normal{0, 1, 0};
    btVector3 otherVelocity{0, 0, 0};
};

// A part from FROM, shifted by MOTION, against what stands still: scenery, and bodies moved by
// their transforms.
void againstFixed(btCollisionWorld& world, const btConvexShape& part, const btTransform& from,
                  const btVector3& motion, btScalar slack, MoveEnd& end) {
    btTransform to = from;
    to.setOrigin(from.getOrigin() + motion);
    PartSweep q(motion, slack, true);
    world.convexSweepTest(&part, from, to, q);
    if (q.m_closestHitFraction >= end.fraction) return;
    end = {q.m_closestHitFraction, motion * q.m_closestHitFraction, q.normal, btVector3(0, 0, 0)};
}

// The same against a body that moved over the step too, in that body's own frame: what counts is
// how the part moved against it.
void againstBody(const btConvexShape& part, const btTransform& from, const btVector3& motion,
                 const BodyProxy& other, btScalar slack, MoveEnd& end) {
    const btTransform& now = other.rb->getWorldTransform();
    const btTransform relFrom = other.before.inverse() * from;
    btTransform relTo = relFrom;
    relTo.setOrigin(now.invXform(from.getOrigin() + motion));
    const btVector3 relMotion = relTo.getOrigin() - relFrom.getOrigin();
    if (relMotion.length() <= 2 * slack) return;
    btVector3 mn, mx, lo, hi, lo2, hi2;
    other.compound->getAabb(btTransform::getIdentity(), mn, mx);
    part.getAabb(relFrom, lo, hi);
    part.getAabb(relTo, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    if (!TestAabbAgainstAabb2(mn, mx, lo, hi)) return;
    PartSweep q(relMotion, slack, false);
    btCollisionWorld::objectQuerySingle(&part, relFrom, relTo, other.rb, other.compound,
                                        btTransform::getIdentity(), q, 0);
    if (q.m_closestHitFraction >= end.fraction) return;
    const btVector3 meet = now * relFrom.getOrigin().lerp(relTo.getOrigin(), q.m_closestHitFraction);
    end = {q.m_closestHitFraction, meet - from.getOrigin(), now.getBasis() * q.normal,
           other.rb->getVelocityInLocalPoint(meet - other.rb->getCenterOfMassPosition())};
}

} // namespace

void sweepMove(btCollisionWorld& world, BodyProxy& body,
               const std::vector<std::unique_ptr<BodyProxy>>& bodies) {
    btRigidBody& rb = *body.rb;
    const btVector3 motion = rb.getWorldTransform().getOrigin() - body.before.getOrigin();
    MoveEnd end;
    for (int i = 0; i < body.compound->getNumChildShapes(); ++i) {
        const btCollisionShape& shape = *body.compound->getChildShape(i);
        // A move shorter than half a part's thickness leaves it shallow enough in for the contacts.
        const btScalar r = halfThickness(shape);
        const btScalar slack = 0.25f * r;
        const std::unique_ptr<btConvexShape> part = core(shape, r);
        const btTransform from = body.before * body.compound->getChildTransform(i);
        if (motion.length() > 2 * slack) againstFixed(world, *part, from, motion, slack, end);
        for (const auto& other : bodies)
            if (other.get() != &body && other->rb && !other->kinematic && other->compound &&
                other->compound->getNumChildShapes() > 0)
                againstBody(*part, from, motion, *other, slack, end);
    }
    if (end.fraction >= 1) return;
    btTransform t = rb.getWorldTransform();
    t.setOrigin(body.before.getOrigin() + end.shift);
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    // What it ran into takes the speed it had into it; along the face it slides on.
    const btVector3 v = rb.getLinearVelocity();
    const btScalar into = (v - end.otherVelocity).dot(end.normal);
    if (into < 0) rb.setLinearVelocity(v - end.normal * into);
    world.updateSingleAabb(&rb);
}

} // namespace gallop
