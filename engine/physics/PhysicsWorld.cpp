/*
 * Keeps a Bullet world in step with the engine's colliders and bodies. Registering only makes a
 * proxy and sets dirty flags; the Bullet objects come later, from sync at the start of a step or
 * from build in between. Solid colliders under a body become parts of its compound, static
 * colliders and triggers get objects of their own. A step pushes changed entity poses into Bullet,
 * simulates, pulls awake dynamic bodies back and hands the touches to contacts_. Compounds hold
 * raw pointers to their children's shapes, so the body is dropped before such a shape is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SweptMove.h"

namespace gallop {

namespace {

// Solid shapes closer than this count as touching; resting contacts hover around zero gap.
constexpr float kTouchDistance = 0.01f;

// The user pointer is a void*, so it must be stored as a ProxyBase* and read back as one; isBody
// then tells which derived proxy it is.
ProxyBase* ownerOf(const btCollisionObject* o) {
    return o ? static_cast<ProxyBase*>(o->getUserPointer()) : nullptr;
}

// The body an object moves with: a body's own compound, or the body of an attached trigger.
BodyProxy* movingBody(ProxyBase* p) {
    if (!p) return nullptr;
    if (p->isBody) return static_cast<BodyProxy*>(p);
    // Null for a static collider or a trigger that belongs to no body.
    return static_cast<ColliderProxy*>(p)->body;
}

// Decides which pairs Bullet tests at all, so that pairs which can never matter cost nothing past
// the broadphase.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        ProxyBase* a = ownerOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        ProxyBase* b = ownerOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        BodyProxy* ba = movingBody(a);
        BodyProxy* bb = movingBody(b);
        if (!ba && !bb) return false; // static never meets static
        if (ba == bb) return false;   // the parts of one body
        // A body without solid colliders still has a Bullet body with an empty compound, which can
        // touch nothing.
        if ((a->isBody && ba->children.empty()) || (b->isBody && bb->children.empty())) return false;
        return true;
    }
};

// Drag slows a body as v /= 1 + dt * drag each step; Bullet damps as v *= (1 - d)^dt.
float dampingFor(float drag) {
    if (drag <= 0) return 0;
    float dt = Time::fixedStep;
    // Solving (1 - d)^dt = 1 / (1 + dt * drag) for d gives this. With dt = 0.02 and drag = 1, d =
    // 1 - 1.02^-50, about 0.63, and one step scales the velocity by 0.37^0.02 = 1 / 1.02.
    return std::clamp(1.f - std::pow(1.f + dt * drag, -1.f / dt), 0.f, 1.f);
}

// Compares bits, not values: any change at all counts as a move, and a matrix holding NaN still
// equals its own copy.
bool sameMatrix(const Mat4& a, const Mat4& b) {
    return std::memcmp(&a, &b, sizeof(Mat4)) == 0;
}

btTransform entityPose(const Entity& e) {
    return bt::pose(e.transform().position(), e.transform().rotation());
}

// The collider's centre goes through the entity's full matrix (scale included); the shape is
// already built at the entity's scale.
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.entity().transform();
    return bt::pose(t.transformPoint(c.center), t.rotation());
}

// Bullet cannot move a concave mesh dynamically; its convex hull is the closest stand-in.
btCollisionShape* convexStandIn(btCollisionShape* concave) {
    // Takes ownership of `concave` and deletes it, so the caller must replace its pointer with the
    // result.
    auto* hull = new btConvexHullShape();
    if (auto* mesh = dynamic_cast<MeshShape*>(concave)) {
        btVector3 s = concave->getLocalScaling();
        // The mesh's vertices are unscaled and the hull keeps a scale of 1, so the scale is baked
        // into the points.
        for (const Vec3& v : mesh->mesh().vertices) hull->addPoint(bt::vec(v) * s, false);
    } else {
        btVector3 mn, mx;
        concave->getAabb(btTransform::getIdentity(), mn, mx);
        // Other concave shapes become their bounding box. The bits of i pick max or min on x, y
        // and z: i = 5 gives max x, min y, max z.
        for (int i = 0; i < 8; ++i)
            hull->addPoint({i & 1 ? mx.x() : mn.x(), i & 2 ? mx.y() : mn.y(), i & 4 ? mx.z() : mn.z()},
                           false);
    }
    // The points were added without refreshing the bounds, so that is done once here.
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    delete concave;
    return hull;
}

// q and -q are the same rotation, hence the inner abs. The limits come to about 1e-5 units of
// distance and 0.003 radians of turn.
bool nearlyEqual(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.f) < 1e-6f;
}

// Bullet's default pools hold 4096 contact manifolds and pair algorithms up front (3.5 MB); a
// ride touches a few hundred at most, and past a pool's end Bullet allocates one at a time.
std::unique_ptr<btDefaultCollisionConfiguration> collisionConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

} // namespace

PhysicsWorld& PhysicsWorld::get() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// Members initialise in the order the class declares them, not the order written here, so those
// whose raw pointers are passed on have to be declared before their users.
PhysicsWorld::PhysicsWorld()
    : config_(collisionConfiguration()), dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())),
      filter_(std::make_unique<PairFilter>()) {
    // A resting contact from one step's closest point alone holds a long thin body at one end at a
    // time: a pole lying on the ground rocks on alternate ends, the push that should lift it out of
    // the ground turns it instead, and it spins and sinks. A few trial turns find the other points.
    config_->setConvexConvexMultipointIterations();
    world_->setGravity(bt::vec(gravity_));
    // Static objects get their bounds refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// Registers the world's systems once. The two lambdas hold the only lasting references to the
// token, so when World drops them the token expires and the next add() registers them again.
void PhysicsWorld::ensureSystems() {
    if (!systemsToken_.expired()) return;
    auto token = std::make_shared<char>();
    systemsToken_ = token;
    World::get().addSystem(Phase::Physics, "physics.step",
                           [token] { PhysicsWorld::get().step(Time::fixedStep); });
    // The leaving scene's colliders are destroyed next; nothing of theirs should fire any more.
    World::get().addSystem(Phase::SceneUnload, "physics.unload",
                           [token] { PhysicsWorld::get().contacts_.clear(); });
}

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(bt::vec(g));
    // Bullet passes a new gravity on only to bodies that are awake. This loop reaches the sleeping
    // ones too and wakes them, or they would hang in place under the old pull.
    for (auto& b : bodies_)
        if (b->rb && !b->kinematic && b->applied.gravity) {
            b->rb->setGravity(bt::vec(g));
            b->rb->activate();
        }
}

// ---- registration ----

void PhysicsWorld::add(Collider& c) {
    ensureSystems();
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    // The vector holds unique_ptrs, so this raw pointer stays valid when colliders_ grows or is
    // reordered.
    c.proxy_ = p.get();
    colliders_.push_back(std::move(p));
    structureDirty_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    if (!c.proxy_) return;
    // Runs while the proxy still exists, since exit hooks may look at the collider or change it.
    contacts_.colliderGone(c);
    // The proxy was never cleared, so the add() made by that hook returned early and the old proxy
    // simply stays in use.
    if (c.isActiveAndEnabled()) return; // an exit hook enabled it again
    // Read only after the hooks, because one of them may already have removed the collider.
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    if (p->body && p->child >= 0) dropBody(*p->body); // the compound still points at its shape
    dropOwn(*p);
    if (p->body) p->body->dirty = true;
    structureDirty_ = true;
    c.proxy_ = nullptr;
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& q) { return q.get() == p; });
    if (it != colliders_.end()) {
        // Swapping with the last entry avoids shifting the rest, at the price of the order of
        // colliders_, which is also the order in which rebuildBody adds children.
        std::swap(*it, colliders_.back());
        colliders_.pop_back();
    }
}

void PhysicsWorld::markDirty(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    p->dirty = true;
    // A solid collider's shape lives in its body's compound, so the whole body has to be rebuilt
    // with it.
    if (p->body) p->body->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::add(RigidBody& b) {
    ensureSystems();
    if (b.proxy_) return;
    auto p = std::make_unique<BodyProxy>();
    p->body = &b;
    b.proxy_ = p.get();
    bodies_.push_back(std::move(p));
    structureDirty_ = true;
}

void PhysicsWorld::remove(RigidBody& r) {
    BodyProxy* b = r.proxy_;
    if (!b) return;
    // The compound goes first, because the loop below frees the shapes it points at.
    dropBody(*b);
    for (auto& p : colliders_)
        if (p->body == b) {
            dropOwn(*p); // its colliders stay, as static ones, from the next sync
            p->body = nullptr;
            p->dirty = true;
        }
    // Makes the next resolveOwners walk the tree again, so a body further up can take these
    // colliders over. With r.proxy_ null, findOwner passes this one by.
    structureDirty_ = true;
    r.proxy_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& q) { return q.get() == b; });
    if (it != bodies_.end()) {
        std::swap(*it, bodies_.back());
        bodies_.pop_back();
    }
}

// ---- building ----

BodyProxy* PhysicsWorld::findOwner(const Collider& c) const {
    // Starts at the collider's own entity and goes up, so the nearest body wins. A body with no
    // proxy is skipped and the search goes on above it.
    for (const Entity* e = &c.entity(); e; e = e->parent())
        for (auto& comp : e->components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
}

void PhysicsWorld::resolveOwners() {
    // Which body a collider moves with changes only with the tree or the set of bodies; the walk up
    // to find it is the costly part, so it runs only then. The flags are read every time.
    const bool findAgain = structureDirty_ || hierarchySeen_ != Transform::hierarchyVersion();
    hierarchySeen_ = Transform::hierarchyVersion();
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        BodyProxy* owner = findAgain ? findOwner(*p.collider) : p.body;
        bool trigger = p.collider->isTrigger;
        if (owner == p.body && trigger == p.trigger) continue;
        if (p.body) {
            // Only a collider in the compound forces the body down at once; this has to come
            // before dropOwn frees the shape. A trigger has its own object and just marks the body
            // dirty.
            if (p.child >= 0) dropBody(*p.body);
            p.body->dirty = true;
        }
        // The old form no longer fits: a collider that gains or loses a body, or turns into a
        // trigger, changes between compound child and own object.
        dropOwn(p);
        if (owner) owner->dirty = true;
        p.body = owner;
        p.trigger = trigger;
        p.dirty = true;
    }
    // Kinematic or dynamic is fixed when the Bullet body is built, so a switch needs a rebuild,
    // unlike the values applySettings can change in place.
    for (auto& b : bodies_)
        if (b->body->isKinematic != b->kinematic) b->dirty = true;
}

// Takes the object out of the world before deleting it, and frees the shape last, as the object
// points to it. For a solid part of a body, dropBody must have run before.
void PhysicsWorld::dropOwn(ColliderProxy& p) {
    if (p.object) {
        world_->removeCollisionObject(p.object);
        delete p.object;
        p.object = nullptr;
    }
    delete p.shape;
    p.shape = nullptr;
    p.child = -1;
}

void PhysicsWorld::dropBody(BodyProxy& b) {
    // A second call finds no rb and leaves the saved velocities alone, so dropping a body early
    // and again in rebuildBody loses no motion.
    if (b.rb) {
        b.savedVelocity = bt::vec(b.rb->getLinearVelocity());
        b.savedSpin = bt::vec(b.rb->getAngularVelocity());
        world_->removeRigidBody(b.rb);
        delete b.rb;
        b.rb = nullptr;
    }
    // Deleting a compound does not delete its child shapes; the collider proxies still own those.
    delete b.compound;
    b.compound = nullptr;
    for (ColliderProxy* c : b.children) c->child = -1;
    b.children.clear();
    b.dirty = true;
}

// Makes the Bullet body anew from the current colliders and fields. The compound is first laid out
// in the entity's frame, then shifted so that its origin is the centre of mass, where Bullet
// expects it.
void PhysicsWorld::rebuildBody(BodyProxy& b) {
    dropBody(b);
    RigidBody& body = *b.body;
    b.kinematic = body.isKinematic;
    btTransform frame = entityPose(body.entity());
    btTransform toBody = frame.inverse();
    auto* compound = new btCompoundShape(true);
    std::vector<btScalar> masses;
    const Collider* surface = nullptr;
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        if (p.body != &b || p.trigger) continue;
        const Transform& t = p.collider->entity().transform();
        // Safe to free only because dropBody has already deleted the compound that used it.
        delete p.shape;
        p.scale = t.lossyScale();
        p.shape = p.collider->createShape(p.scale);
        p.lastWorld = t.localToWorld();
        p.dirty = false;
        p.child = -1;
        // With no shape the collider stays out of the compound, with child at -1, and is not tried
        // again until something marks it dirty or the body is rebuilt.
        if (!p.shape) continue;
        if (p.shape->isConcave() && !b.kinematic) p.shape = convexStandIn(p.shape);
        // children and the compound grow together, so this index fits both; colliderOf and
        // pushTransforms rely on that.
        p.child = compound->getNumChildShapes();
        compound->addChildShape(toBody * colliderPose(*p.collider), p.shape);
        b.children.push_back(&p);
        // A Bullet body has one friction and one restitution, so the first solid collider sets
        // them for all parts.
        if (!surface) surface = p.collider;
        btVector3 mn, mx;
        p.shape->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 e = mx - mn;
        // The volume is that of the bounding box in the shape's own frame. The floor keeps flat
        // shapes from making the total zero, which the mass split divides by.
        masses.push_back(std::max(e.x() * e.y() * e.z(), btScalar(1e-6)));
    }
    // Bullet takes zero mass to mean a body that forces cannot move, so a dynamic body needs a
    // mass above zero.
    float mass = b.kinematic ? 0.f : std::max(body.mass, 1e-4f);
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (!b.children.empty()) {
            // Mass spread by volume; the body turns about the centre of its colliders, not its origin.
            btScalar total = 0;
            for (btScalar m : masses) total += m;
            // Volumes of 2 and 1 with a body mass of 3 give the parts masses of 2 and 1.
            for (btScalar& m : masses) m = m / total * mass;
            compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
            btTransform toPrincipal = principal.inverse();
            // Children were placed relative to the entity; from here on they are relative to the
            // centre of mass and the principal axes.
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
            compound->recalculateLocalAabb();
        } else {
            // With no colliders there is no volume to work from, so a fixed 0.1 per unit of mass
            // lets the body turn, about its entity's origin.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
        // Bullet reads a zero inertia component as "cannot turn about this axis", so each is kept
        // above zero.
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f) * mass);
    }
    b.principal = principal;
    // Kept per unit of mass, so that applySettings can scale it to a new mass without a rebuild.
    b.localInertia = mass > 0 ? bt::vec(inertia) / mass : Vec3(1.f);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound, inertia);
    if (surface) {
        info.m_friction = surface->friction;
        info.m_restitution = surface->bounciness;
    }
    auto* rb = new btRigidBody(info);
    rb->setWorldTransform(frame * principal);
    // Bullet works out a kinematic body's velocity from the gap between these two poses, so they
    // start equal and the new body does not seem to have jumped.
    rb->setInterpolationWorldTransform(frame * principal);
    rb->setUserPointer(static_cast<ProxyBase*>(&b));
    rb->setSleepingThresholds(0.05f, 0.05f);
    if (b.kinematic) {
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setActivationState(DISABLE_DEACTIVATION);
    }
    // Bullet asks an overlap callback instead of comparing group and mask, so PairFilter alone
    // decides the pairs.
    world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.rb = rb;
    b.compound = compound;
    // Back to defaults such as a mass of -1, so that the comparison in applySettings finds a
    // difference and sets everything on the new Bullet body.
    b.applied = {};
    // Must follow both b.rb = rb, without which it returns early, and addRigidBody, which gives a
    // dynamic body the world's gravity even if this one has it switched off.
    applySettings(b);
    if (!b.kinematic) {
        rb->setLinearVelocity(bt::vec(b.savedVelocity));
        rb->setAngularVelocity(bt::vec(b.savedSpin));
    }
    // Marks this pose as already pushed, so pushTransforms does not take it for a move.
    b.lastWorld = body.entity().transform().localToWorld();
    b.dirty = false;
}

void PhysicsWorld::applySettings(BodyProxy& b) {
    const RigidBody& r = *b.body;
    // Freeze packs six flags: bits 0 to 2 for position x, y, z and bits 3 to 5 for rotation.
    // Freezing position y and rotation x gives 2 + 8 = 10.
    BodyProxy::Settings s{r.mass,
                          r.drag,
                          r.angularDrag,
                          r.useGravity,
                          r.canSleep,
                          unsigned(r.freezePositionX) | unsigned(r.freezePositionY) << 1 |
                              unsigned(r.freezePositionZ) << 2 | unsigned(r.freezeRotationX) << 3 |
                              unsigned(r.freezeRotationY) << 4 | unsigned(r.freezeRotationZ) << 5};
    if (s == b.applied || !b.rb) return;
    btRigidBody& rb = *b.rb;
    if (!b.kinematic) {
        if (s.mass != b.applied.mass) {
            float m = std::max(s.mass, 1e-4f);
            // With a stored inertia of 0.4 on an axis, a mass of 5 gives 2.
            rb.setMassProps(m, bt::vec(b.localInertia * m));
            rb.updateInertiaTensor();
        }
        rb.setDamping(dampingFor(s.drag), dampingFor(s.angularDrag));
        rb.setLinearFactor(btVector3(s.freeze & 1 ? 0 : 1, s.freeze & 2 ? 0 : 1, s.freeze & 4 ? 0 : 1));
        rb.setAngularFactor(btVector3(s.freeze & 8 ? 0 : 1, s.freeze & 16 ? 0 : 1, s.freeze & 32 ? 0 : 1));
        if (s.gravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(bt::vec(gravity_));
        } else {
            // The flag keeps the world's setGravity from giving this body its pull back; the call
            // below removes what it already had.
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        // Bullet's plain setActivationState will not leave DISABLE_DEACTIVATION, so the state is
        // forced both ways.
        if (!s.canSleep)
            rb.forceActivationState(DISABLE_DEACTIVATION);
        else if (rb.getActivationState() == DISABLE_DEACTIVATION)
            rb.forceActivationState(ACTIVE_TAG);
        // A sleeping body would not feel the new values until something else woke it.
        rb.activate();
    }
    b.applied = s;
}

void PhysicsWorld::rebuildOwn(ColliderProxy& p) {
    dropOwn(p);
    const Collider& c = *p.collider;
    const Transform& t = c.entity().transform();
    p.scale = t.lossyScale();
    p.lastWorld = t.localToWorld();
    p.dirty = false;
    p.shape = c.createShape(p.scale);
    // No shape means no object, and pushTransforms skips proxies without one, so moving the entity
    // does not bring a retry; marking the collider dirty does.
    if (!p.shape) return;
    auto* o = new btCollisionObject();
    o->setCollisionShape(p.shape);
    o->setWorldTransform(colliderPose(c));
    o->setInterpolationWorldTransform(o->getWorldTransform());
    // Bullet still finds contacts for such an object but does not push anything apart.
    int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // An attached trigger is carried along by its entity, so it is kinematic and stays awake. One
    // without a body stands as a static object.
    if (p.body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o->setActivationState(ISLAND_SLEEPING);
    }
    o->setCollisionFlags(flags);
    o->setFriction(c.friction);
    o->setRestitution(c.bounciness);
    o->setUserPointer(static_cast<ProxyBase*>(&p));
    world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    p.object = o;
}

// Brings Bullet objects up to date between steps for bulletBody. Unlike sync it leaves out poses
// and changed settings of bodies that need no rebuild.
void PhysicsWorld::build() {
    if (!structureDirty_) return;
    resolveOwners();
    structureDirty_ = false;
    for (auto& b : bodies_)
        if (b->dirty) rebuildBody(*b);
    // A solid collider with a body has no object of its own; rebuildBody has made its shape.
    for (auto& p : colliders_)
        if (p->dirty && !(p->body && !p->trigger)) rebuildOwn(*p);
}

void PhysicsWorld::sync() {
    resolveOwners();
    structureDirty_ = false;
    for (auto& b : bodies_)
        if (b->dirty) rebuildBody(*b);
    for (auto& p : colliders_)
        if (p->dirty && !(p->body && !p->trigger)) rebuildOwn(*p);
    // RigidBody's fields are compared every step, so a changed value takes effect without anyone
    // calling markDirty.
    for (auto& b : bodies_) applySettings(*b);
    pushTransforms();
}

void PhysicsWorld::pushTransforms() {
    for (auto& up : bodies_) {
        BodyProxy& b = *up;
        if (!b.rb) continue;
        const Entity& e = b.body->entity();
        const Mat4& m = e.transform().localToWorld();
        // The pose is worked out only for a body or part that moved: most stand still most steps.
        bool framed = false;
        btTransform frame;
        // Works out the entity's pose on first use and keeps it for the rest of this body's turn.
        auto bodyFrame = [&]() -> const btTransform& {
            if (!framed) frame = entityPose(e);
            framed = true;
            return frame;
        };
        if (!sameMatrix(m, b.lastWorld)) {
            b.lastWorld = m;
            btTransform t = bodyFrame() * b.principal;
            // A kinematic body's velocity over the step comes from this move; a dynamic one teleports.
            b.rb->setWorldTransform(t);
            // Moving the interpolation pose along makes it a jump with no motion between, and
            // waking the body lets it react to its new place.
            if (!b.kinematic) {
                b.rb->setInterpolationWorldTransform(t);
                b.rb->activate(true);
            }
            // The world no longer refreshes the bounds of all objects each step, so a moved
            // sleeping or kinematic one needs it done here.
            world_->updateSingleAabb(b.rb);
        }
        // Colliders on child entities may move against the body (a swinging limb) or be rescaled.
        bool changed = false, inverted = false;
        btTransform toPrincipal;
        for (ColliderProxy* p : b.children) {
            const Transform& t = p->collider->entity().transform();
            const Mat4& cm = t.localToWorld();
            if (sameMatrix(cm, p->lastWorld)) continue;
            p->lastWorld = cm;
            if (t.lossyScale() != p->scale) {
                // The shape was built for the old scale. The rebuild below covers every child, so
                // the loop can stop.
                b.dirty = true;
                break;
            }
            // A collider on the body's own entity moves with it exactly, so its place in the
            // compound cannot change.
            if (&t.entity() == &e) continue;
            // Takes world poses into the centre-of-mass frame; worked out once per body, and only
            // if a child needs it.
            if (!inverted) toPrincipal = b.principal.inverse() * bodyFrame().inverse();
            inverted = true;
            btTransform rel = toPrincipal * colliderPose(*p->collider);
            // When the body itself moves, its children's matrices change too, but their relative
            // poses differ only by rounding. That must not count as a change.
            if (!nearlyEqual(rel, b.compound->getChildTransform(p->child))) {
                b.compound->updateChildTransform(p->child, rel, false);
                changed = true;
            }
        }
        if (b.dirty) {
            rebuildBody(b);
        } else if (changed) {
            b.compound->recalculateLocalAabb();
            world_->updateSingleAabb(b.rb);
        }
    }
    // Objects of their own: static colliders, and triggers, also those attached to a body. The
    // latter follow the entity, so they catch up with a simulated body at the next push.
    for (auto& up : colliders_) {
        ColliderProxy& p = *up;
        if (!p.object) continue;
        const Transform& t = p.collider->entity().transform();
        const Mat4& m = t.localToWorld();
        if (sameMatrix(m, p.lastWorld)) continue;
        if (t.lossyScale() != p.scale) {
            rebuildOwn(p);
            continue;
        }
        p.lastWorld = m;
        p.object->setWorldTransform(colliderPose(*p.collider));
        p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
        world_->updateSingleAabb(p.object);
    }
}

// ---- stepping ----

void PhysicsWorld::pullTransforms() {
    for (auto& up : bodies_) {
        BodyProxy& b = *up;
        // Kinematic bodies are driven by their entities, and a sleeping body has not moved, so
        // neither is written back.
        if (!b.rb || b.kinematic || !b.rb->isActive()) continue;
        // The Bullet pose is entity frame * principal, so multiplying by the inverse gives the
        // entity's frame again.
        btTransform t = b.rb->getWorldTransform() * b.principal.inverse();
        Transform& tr = b.body->entity().transform();
        tr.setPosition(bt::vec(t.getOrigin()));
        tr.setRotation(bt::quat(t.getRotation()));
        // Without this the next pushTransforms would see the simulated move as one made by hand,
        // then teleport the body and keep waking it.
        b.lastWorld = tr.localToWorld();
    }
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
    ProxyBase* p = ownerOf(object);
    if (!p) return nullptr;
    if (!p->isBody) return static_cast<ColliderProxy*>(p)->collider;
    auto* b = static_cast<BodyProxy*>(p);
    if (b->children.empty()) return nullptr;
    // A mesh inside a compound reports its triangle instead of the child; the first child stands in.
    if (childIndex < 0 || childIndex >= int(b->children.size())) childIndex = 0;
    return b->children[size_t(childIndex)]->collider;
}

void PhysicsWorld::gatherTouches(std::vector<ContactTouch>& out) {
    out.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // Bullet keeps a manifold for pairs whose bounds overlap even while they have no contact
        // point.
        if (points == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        BodyProxy* ba = movingBody(ownerOf(oa));
        BodyProxy* bb = movingBody(ownerOf(ob));
        // Taken from before the step, since the solver has already changed the current velocities.
        // It is B's velocity as seen from A; a static side counts as still.
        Vec3 relVel = (bb ? bb->preStepVelocity : Vec3(0.f)) - (ba ? ba->preStepVelocity : Vec3(0.f));
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* ca = colliderOf(oa, pt.m_index0);
            Collider* cb = colliderOf(ob, pt.m_index1);
            if (!ca || !cb || !ca->proxy_ || !cb->proxy_) continue;
            bool trigger = ca->proxy_->trigger || cb->proxy_->trigger;
            // Distance is negative when the shapes overlap. A gap of 0.005 counts as a touch
            // between solids but not for a trigger, which needs the shapes to meet.
            if (pt.getDistance() > (trigger ? 0.f : kTouchDistance)) continue;
            ContactTouch t;
            t.a = ca;
            t.b = cb;
            t.trigger = trigger;
            t.point.point = bt::vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            t.point.normal = bt::vec(pt.m_normalWorldOnB);
            t.point.separation = pt.getDistance();
            // The normal points from B towards A, so a positive impulse along it pushes A away.
            t.impulseOnA = t.point.normal * pt.getAppliedImpulse();
            t.relativeVelocity = relVel;
            // One entry per contact point, so a pair can appear several times.
            out.push_back(t);
        }
    }
}

void PhysicsWorld::step(float dt) {
    sync();
    // Saved before the simulation overwrites them: the velocity for gatherTouches, the pose as the
    // start of this step's move.
    for (auto& b : bodies_)
        if (b->rb && !b->kinematic) {
            b->preStepVelocity = bt::vec(b->rb->getLinearVelocity());
            b->before = b->rb->getWorldTransform();
        }
    // Zero substeps makes Bullet advance once by exactly dt, with no time carried over between
    // calls.
    world_->stepSimulation(dt, 0, dt);
    // Bounds of moved bodies, so that queries before the next step see where they are now.
    world_->updateAabbs();
    for (auto& b : bodies_) {
        if (!b->rb || b->kinematic || !b->rb->isActive()) continue;
        // Comes before pullTransforms, so a pose changed here reaches the entity in the same step.
        if (b->body->continuous) sweepMove(*world_, *b, bodies_);
        // Spun faster, a body turns further in a step than its contacts follow.
        const btVector3 w = b->rb->getAngularVelocity();
        const float limit = std::max(b->body->maxSpin, 0.f);
        // Keeps the axis and cuts the rate: a spin of 20 with a limit of 10 is scaled by 0.5. A
        // negative maxSpin counts as 0, and w cannot be zero here, so the division holds.
        if (w.length2() > limit * limit) b->rb->setAngularVelocity(w * (limit / w.length()));
    }
    // Bullet finds a kinematic body's velocity during the step, from the pose pushed before it, so
    // it can only be read now.
    for (auto& b : bodies_)
        if (b->rb && b->kinematic) b->preStepVelocity = bt::vec(b->rb->getLinearVelocity());
    pullTransforms();
    gatherTouches(touches_);
    // Comes last, so that entities already stand at their new poses when the touches are handled.
    contacts_.update(touches_);
}

// Builds pending changes first, so a body added this frame can be used at once. The world owns the
// result and a rebuild deletes it, so callers should ask again rather than keep it.
btRigidBody* PhysicsWorld::bulletBody(const RigidBody& b) {
    if (!b.proxy_) return nullptr;
    if (b.proxy_->dirty || structureDirty_) build();
    return b.proxy_ ? b.proxy_->rb : nullptr;
}

} // namespace gallop
