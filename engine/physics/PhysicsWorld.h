// The Bullet world behind the physics components: it builds Bullet objects for enabled colliders
// and bodies, pushes moved transforms in before each fixed step, pulls dynamic poses out after it,
// and hands the step's contacts to the ContactTracker. Internal; game code uses the components and
// Physics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsProxies.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace gallop {

class PhysicsWorld {
public:
    static PhysicsWorld& get();

    void add(Collider& c);
    void remove(Collider& c);
    void markDirty(Collider& c);
    void add(RigidBody& b);
    void remove(RigidBody& b);

    // Builds the Bullet objects of colliders and bodies added or changed since; every query calls
    // it first. Moves are not pushed here: a query sees the world as the last step left it, plus
    // what was added since, so its cost does not grow with everything else in the scene.
    void build();
    // Before each step: notices colliders that moved to another body by re-parenting and settings
    // changed in place, builds what changed and pushes the transforms moved since the last step.
    void sync();
    // One fixed step: sync, simulate, pull dynamic poses, dispatch contact hooks.
    void step(float dt);
    // The Bullet body of an enabled RigidBody, built on demand; null when it is not in the world.
    btRigidBody* bulletBody(const RigidBody& b);
    // The collider a Bullet object (and compound child, for bodies) stands for.
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);
    ContactTracker& contacts() { return contacts_; }
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

private:
    PhysicsWorld();
    void ensureSystems();
    void resolveOwners();
    void rebuildBody(BodyProxy& b);
    void rebuildOwn(ColliderProxy& p);
    void dropOwn(ColliderProxy& p);
    void dropBody(BodyProxy& b);
    void applySettings(BodyProxy& b);
    void pushTransforms();
    void pullTransforms();
    void gatherTouches(std::vector<ContactTouch>& out);
    BodyProxy* findOwner(const Collider& c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    ContactTracker contacts_;
    std::vector<ContactTouch> touches_;
    Vec3 gravity_{0.f, -9.81f, 0.f};
    bool structureDirty_ = false;
    uint64_t hierarchySeen_ = ~uint64_t(0); // Transform::hierarchyVersion() at the last owner check
    std::weak_ptr<char> systemsToken_;      // expires when the world's systems are cleared
};

} // namespace gallop
